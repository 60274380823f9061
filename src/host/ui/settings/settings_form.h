#pragma once

#include "core/models/settings.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace ostrel {

class HostProviders;

// A form over the stored restaurant settings. It starts from the settings stored when it is
// made and starts again from the stored ones whenever they change (its own save included), so
// edits not yet saved are dropped then. A form that mends settings that cannot be read shows
// the problem over the last settings read, or over the defaults.
class SettingsForm : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool canManage READ canManage NOTIFY changed)
    Q_PROPERTY(QString problem READ problem NOTIFY changed)

public:
    // Refused at the settings service for a waiter.
    static constexpr const char* kSettingsNeedManager = "Only an owner or a manager can change the settings";

    [[nodiscard]] bool loaded() const { return m_given.has_value(); }
    [[nodiscard]] bool canManage() const;
    // Why the stored settings are not in the form; empty when they are.
    [[nodiscard]] QString problem() const { return m_problem; }

Q_SIGNALS:
    void changed();

protected:
    SettingsForm(HostProviders& host, QObject* parent);
    // Takes the form's fields from `settings`.
    virtual void reset(const RestaurantSettings& settings) = 0;
    // Starts from the stored settings; call once the derived form is built.
    void follow();
    // Whether the form shows, and its save mends, stored settings that cannot be read.
    [[nodiscard]] virtual bool mendsUnreadable() const { return false; }

    // Stores the settings as the signed-in member, then tells staff that guests see them.
    QCoro::Task<> store(RestaurantSettings settings, QPointer<QObject> context);
    // The photo id of the picture file once it is in the photo store; none, with the error
    // shown, when it cannot be stored.
    QCoro::Task<std::optional<QString>> pickedPicture(QPointer<QQuickItem> context, QUrl file);
    [[nodiscard]] QUrl pictureUrl(const std::optional<QString>& id) const;

    HostProviders& m_host;
    // The settings the form started from.
    std::optional<RestaurantSettings> m_given;

private:
    void restart();

    QString m_problem;
};

} // namespace ostrel
