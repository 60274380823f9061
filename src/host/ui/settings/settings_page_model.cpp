// The Settings page's tabs.
#include "host/ui/settings/settings_page_model.h"

#include "host/texts/host_texts.h"
#include "host/ui/root/host_providers.h"
#include "host/ui/settings/settings_rules.h"

namespace ostrel {

SettingsPageModel::SettingsPageModel(QObject* parent) : SettingsPageModel(HostProviders::instance(), parent) {}

SettingsPageModel::SettingsPageModel(HostProviders& host, QObject* parent) : QObject(parent), m_host(host)
{
    connect(host.session(), &StaffSession::changed, this, &SettingsPageModel::changed);
}

QVariantList SettingsPageModel::tabs() const
{
    const bool canManage = m_host.session()->canManage();
    QVariantList list;
    for (const SettingsTab& tab : settingsTabs()) {
        if (tab.managersOnly && !canManage)
            continue;
        QStringList sections;
        for (const char* section : tab.sections)
            sections << QString::fromLatin1(section);
        list.append(QVariantMap{{QStringLiteral("label"), hs(QString::fromUtf8(tab.label))},
                                {QStringLiteral("icon"), QString::fromLatin1(tab.icon)},
                                {QStringLiteral("description"), hs(QString::fromUtf8(tab.description))},
                                {QStringLiteral("count"), 0},
                                {QStringLiteral("sections"), sections}});
    }
    return list;
}

QVariantMap SettingsPageModel::tabBarLayout(const QVariantList& textWidths, double width) const
{
    const QVariantList shown = tabs();
    std::vector<TabMeasure> measures;
    for (qsizetype i = 0; i < textWidths.size() && i < shown.size(); ++i) {
        const QVariantMap tab = shown.at(i).toMap();
        measures.push_back({.textWidth = textWidths.at(i).toDouble(),
                            .hasIcon = !tab.value(QStringLiteral("icon")).toString().isEmpty(),
                            .count = tab.value(QStringLiteral("count")).toInt()});
    }
    const TabBarLayout layout = ostrel::tabBarLayout(measures, width);
    return {{QStringLiteral("scrollable"), layout.scrollable}, {QStringLiteral("showIcons"), layout.showIcons}};
}

} // namespace ostrel
