#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace ostrel {

class HostProviders;

// The kitchen screen's link: read once, copied, and made new by an owner or a manager.
class KitchenLinkModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString link READ link NOTIFY changed)
    Q_PROPERTY(bool canManage READ canManage NOTIFY changed)

public:
    explicit KitchenLinkModel(QObject* parent = nullptr);
    KitchenLinkModel(HostProviders& host, QObject* parent);

    [[nodiscard]] bool loaded() const { return m_code.has_value(); }
    // Empty until the code has been read.
    [[nodiscard]] QString link() const;
    [[nodiscard]] bool canManage() const;

    Q_INVOKABLE void copy(QQuickItem* context) const;
    Q_INVOKABLE void renew(QQuickItem* context);

    QCoro::Task<> load();
    QCoro::Task<> renewAsked(QPointer<QQuickItem> context);

Q_SIGNALS:
    void changed();

private:
    HostProviders& m_host;
    std::optional<QString> m_code;
};

} // namespace ostrel
