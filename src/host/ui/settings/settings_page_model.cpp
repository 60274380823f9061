// The Settings page's tabs.
#include "host/ui/settings/settings_page_model.h"

#include "host/texts/host_texts.h"
#include "host/ui/root/host_providers.h"
#include "host/ui/settings/settings_rules.h"
#include "host/ui/system/update_models.h"

namespace ostrel {
namespace {

// Builds the tab list and the badge counts that QML binds to from the fixed table in
// settingsTabs(), leaving out what the signed-in member may not manage. The same filter serves
// both lists, so tabs() and counts() drop the same tabs and their entries line up by index. A
// session change refreshes both lists only when the permission flips, while a found update signals
// the counts alone. tabBarLayout() pairs measured label widths with the shown tabs and those
// counts, then leaves the choice of form to the rule of the same name.
bool shown(bool managersOnly, bool canManage)
{
    return !managersOnly || canManage;
}

} // namespace

SettingsPageModel::SettingsPageModel(QObject* parent)
    : SettingsPageModel(HostProviders::instance(), AvailableUpdate::instance(), parent)
{
}

SettingsPageModel::SettingsPageModel(HostProviders& host, AvailableUpdate& updates, QObject* parent)
    : QObject(parent), m_host(host), m_updates(updates), m_canManage(host.session()->canManage())
{
    connect(host.session(), &StaffSession::changed, this, &SettingsPageModel::sessionChanged);
    connect(&updates, &AvailableUpdate::changed, this, &SettingsPageModel::countsChanged);
}

void SettingsPageModel::sessionChanged()
{
    const bool canManage = m_host.session()->canManage();
    // A session change that leaves the permission as it was stops here; changed() would hand QML a
    // new tab list and could rebuild sections that are being edited.
    if (canManage == m_canManage)
        return;
    m_canManage = canManage;
    Q_EMIT changed();
    // The counts skip the same tabs and show the update only to managers, so they depend on the
    // permission too.
    Q_EMIT countsChanged();
}

QVariantList SettingsPageModel::tabs() const
{
    const bool canManage = m_host.session()->canManage();
    QVariantList list;
    for (const SettingsTab& tab : settingsTabs()) {
        if (!shown(tab.managersOnly, canManage))
            continue;
        QVariantList sections;
        for (const SettingsSection& section : tab.sections) {
            if (!shown(section.managersOnly, canManage))
                continue;
            QVariantMap entry{{QStringLiteral("type"), QString::fromLatin1(section.type)}};
            if (section.givenCanManage)
                entry.insert(QStringLiteral("canManage"), canManage);
            sections.append(entry);
        }
        list.append(QVariantMap{{QStringLiteral("label"), hs(QString::fromUtf8(tab.label))},
                                {QStringLiteral("icon"), QString::fromLatin1(tab.icon)},
                                {QStringLiteral("description"), hs(QString::fromUtf8(tab.description))},
                                {QStringLiteral("sections"), sections}});
    }
    return list;
}

QVariantList SettingsPageModel::counts() const
{
    const bool canManage = m_host.session()->canManage();
    const int updateCount = canManage && m_updates.available() ? 1 : 0;
    QVariantList list;
    for (const SettingsTab& tab : settingsTabs()) {
        // Has to filter as tabs() does: without the permission the Staff tab is missing from both
        // lists, and index 3 means "This computer" in each.
        if (shown(tab.managersOnly, canManage))
            list.append(tab.countsUpdate ? updateCount : 0);
    }
    return list;
}

QVariantMap SettingsPageModel::tabBarLayout(const QVariantList& textWidths, const QVariantList& counts, double width) const
{
    const QVariantList shownTabs = tabs();
    std::vector<TabMeasure> measures;
    // Widths measured for an earlier tab list can outnumber the present tabs, so the shorter
    // length wins. A missing count reads as 0 through value().
    for (qsizetype i = 0; i < textWidths.size() && i < shownTabs.size(); ++i)
        measures.push_back({.textWidth = textWidths.at(i).toDouble(),
                            .hasIcon = !shownTabs.at(i).toMap().value(QStringLiteral("icon")).toString().isEmpty(),
                            .count = counts.value(i).toInt()});
    // The qualified name is needed because the member function of the same name hides the free one
    // here.
    const TabBarLayout layout = ostrel::tabBarLayout(measures, width);
    return {{QStringLiteral("scrollable"), layout.scrollable}, {QStringLiteral("showIcons"), layout.showIcons}};
}

} // namespace ostrel
