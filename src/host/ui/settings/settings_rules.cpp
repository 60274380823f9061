// The Settings page's rules without screens: tip buttons, languages, chips, locks, tabs.
#include "host/ui/settings/settings_rules.h"

#include "core/i18n.h"
#include "host/texts/host_texts.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ostrel {
namespace {

// Decides things for the Settings models from plain arguments and fixed tables, without keeping
// state between calls. Tip text becomes percentages and can be joined back into text, and language
// codes are put in a fixed order from which a start language can be taken. One shared tab table
// feeds both the tab list and its badge counts. The tab bar's form comes from adding the widths
// below to the measured labels and comparing the result with the room there is.
constexpr std::int64_t kMaxTipPercent = 100;
const std::vector<std::int64_t> kDefaultTips{5, 10, 15};

constexpr double kTabPadding = 32;
constexpr double kCompactTabPadding = 8;
constexpr double kIconWidth = 28;
constexpr double kCountWidth = 28;
constexpr double kDotWidth = 17;

// A label 60 wide with an icon and a count of 1 takes 60 + 32 + 28 + 28 = 148 at the natural
// padding and 124 at the compact one.
double tabWidth(const TabMeasure& tab, double padding)
{
    return tab.textWidth + padding + (tab.hasIcon ? kIconWidth : 0) + (tab.count > 0 ? kCountWidth : 0)
           + (tab.dot ? kDotWidth : 0);
}

} // namespace

std::vector<std::int64_t> tipPresetsFrom(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    std::vector<std::int64_t> presets;
    for (const QString& part : text.split(separators, Qt::SkipEmptyParts)) {
        bool whole = false;
        const qlonglong value = part.toLongLong(&whole);
        // An unfit part is dropped by itself and the rest still count: "10%, 12.5, 15" gives 15
        // alone, while "0 200" leaves nothing and falls back to the defaults.
        if (whole && value >= 1 && value <= kMaxTipPercent)
            presets.push_back(value);
    }
    return presets.empty() ? kDefaultTips : presets;
}

QString tipPresetsText(const std::vector<std::int64_t>& presets)
{
    QStringList parts;
    for (const std::int64_t preset : presets)
        parts << QString::number(preset);
    return parts.join(QStringLiteral(", "));
}

QStringList chosenLanguages(const QStringList& languages)
{
    QStringList chosen;
    // Walking the supported languages instead of the input gives the fixed order, drops unknown
    // codes and folds repeats into one.
    for (const Language& language : supportedLanguages()) {
        if (languages.contains(language.code))
            chosen << language.code;
    }
    return chosen;
}

QString startLanguage(const QString& defaultLanguage, const QStringList& chosen)
{
    if (chosen.contains(defaultLanguage))
        return defaultLanguage;
    return chosen.isEmpty() ? QStringLiteral("mn") : chosen.front();
}

QString tableChipText(const QString& label, const QString& floorName, int seats)
{
    const QString table = floorName.isEmpty() ? label : label + QStringLiteral(" · ") + floorName;
    return hs(QStringLiteral("{table} · {n, plural, one{# seat} other{# seats}}"), {{"table", table}, {"n", seats}});
}

// All three tests must hold, so an owner finds nothing locked and one's own row stays open
// whatever its role.
bool staffRowLocked(bool viewerIsOwner, StaffRole rowRole, bool isViewer)
{
    return !viewerIsOwner && rowRole == StaffRole::owner && !isViewer;
}

const std::vector<SettingsTab>& settingsTabs()
{
    // Built on the first call and then shared by reference. The order here is the order of the
    // tabs and of their counts. The bare `true` that ends the Staff entry sets managersOnly by
    // position.
    static const std::vector<SettingsTab> tabs{
        {"Restaurant", "storefront", "Name, logo, currency and the menu languages.", {{"Ostrel.Settings.RestaurantSection"}}},
        {"Guests' phones", "smartphone", "What guests see and can do on their phones.",
         {{"Ostrel.Settings.GuestPhonesSection"}, {"Ostrel.Settings.BroadcastSection"}}},
        {"Tables & printers", "print", "Tables, receipt printers and the kitchen screen.",
         {{"Ostrel.Settings.TablesSection"}, {"Ostrel.Printers.PrintersSection"}, {"Ostrel.Settings.KitchenSection"}}},
        {"Staff", "badge", "Who can use Ostrel, with their PIN and role.", {{"Ostrel.Settings.StaffSection"}}, true},
        {.label = "This computer",
         .icon = "computer",
         .description = "How this computer looks, its updates and backups.",
         .sections = {{.type = "Ostrel.System.ThisDeviceSection"},
                      {.type = "Ostrel.System.UpdatesSection", .givenCanManage = true},
                      {.type = "Ostrel.System.BackupsSection", .managersOnly = true},
                      {.type = "Ostrel.System.ProblemsSection"}},
         .countsUpdate = true},
    };
    return tabs;
}

TabBarLayout tabBarLayout(const std::vector<TabMeasure>& tabs, double width)
{
    const double natural = std::accumulate(tabs.begin(), tabs.end(), 0.0, [](double sum, const TabMeasure& tab) {
        return sum + tabWidth(tab, kTabPadding);
    });
    // Plain labels of 60, 80 and 70 need 210 + 3 × 32 = 306, so a bar of 320 keeps natural widths
    // and one of 300 goes on to equal tabs. An infinite width goes on as well.
    if (std::isfinite(width) && natural <= width)
        return {.scrollable = true, .showIcons = true};
    // With no tabs the width is kept whole, which avoids a division by zero.
    const double share = tabs.empty() ? width : width / double(tabs.size());
    // One tab that is too wide takes the icons from all of them. Three tabs in 300 get 100 each,
    // and a label of 80 with an icon needs 80 + 8 + 28 = 116.
    const bool tooWide = std::any_of(tabs.begin(), tabs.end(), [&](const TabMeasure& tab) {
        return tabWidth(tab, kCompactTabPadding) > share;
    });
    return {.scrollable = false, .showIcons = !tooWide};
}

} // namespace ostrel
