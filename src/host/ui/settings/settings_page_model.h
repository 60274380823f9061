#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class AvailableUpdate;
class HostProviders;

// The Settings page's tabs for the signed-in member, their count badges and the form of its tab
// bar. The tabs change only with the member's permission; a found update changes only a count,
// so the tabs' sections keep what is being edited in them.
class SettingsPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)
    Q_PROPERTY(QVariantList counts READ counts NOTIFY countsChanged)

public:
    explicit SettingsPageModel(QObject* parent = nullptr);
    SettingsPageModel(HostProviders& host, AvailableUpdate& updates, QObject* parent);

    // {label, icon, description, sections: [{type: "Module.Name.Type", canManage?}, ...]} in tab
    // order; `canManage` is there for the sections that are handed the permission.
    [[nodiscard]] QVariantList tabs() const;
    // Each tab's count badge, in tab order: 1 on the tab that shows updates while the member may
    // manage and an update was found, else 0.
    [[nodiscard]] QVariantList counts() const;

    // {scrollable, showIcons} for the labels' measured widths and the counts at the bar's width.
    Q_INVOKABLE [[nodiscard]] QVariantMap tabBarLayout(const QVariantList& textWidths, const QVariantList& counts,
                                                       double width) const;

Q_SIGNALS:
    void changed();
    void countsChanged();

private:
    void sessionChanged();

    HostProviders& m_host;
    AvailableUpdate& m_updates;
    bool m_canManage;
};

} // namespace ostrel
