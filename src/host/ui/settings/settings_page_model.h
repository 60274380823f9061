#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class HostProviders;

// The Settings page's tabs for the signed-in member, and the form of its tab bar.
class SettingsPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)

public:
    explicit SettingsPageModel(QObject* parent = nullptr);
    SettingsPageModel(HostProviders& host, QObject* parent);

    // {label, icon, description, count, sections: ["Module.Name.Type", ...]} in tab order.
    [[nodiscard]] QVariantList tabs() const;

    // {scrollable, showIcons} for the labels' measured widths at the bar's width.
    Q_INVOKABLE [[nodiscard]] QVariantMap tabBarLayout(const QVariantList& textWidths, double width) const;

Q_SIGNALS:
    void changed();

private:
    HostProviders& m_host;
};

} // namespace ostrel
