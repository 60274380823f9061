#pragma once

#include "host/services/staff/staff_role.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace ostrel {

// The free things guests can ask for that staff may offer, in the order they are offered.
inline constexpr std::array<const char*, 10> kFreeRequestCodes = {
    "water", "napkins", "utensils", "plate", "chopsticks", "straw", "ice", "cleaning", "baby_chair", "other",
};

// Tip buttons from typed text: parts between runs of commas and white space that are whole
// numbers from 1 to 100, in typed order with repeats; 5, 10 and 15 when none is.
[[nodiscard]] std::vector<std::int64_t> tipPresetsFrom(const QString& text);
[[nodiscard]] QString tipPresetsText(const std::vector<std::int64_t>& presets);

// The menu languages among the nine guest languages, in their fixed order.
[[nodiscard]] QStringList chosenLanguages(const QStringList& languages);
// The start language when it is chosen, else the first chosen, else "mn".
[[nodiscard]] QString startLanguage(const QString& defaultLanguage, const QStringList& chosen);

// A table chip: "5 · 4 seats", with the floor's name after the label when one is given.
[[nodiscard]] QString tableChipText(const QString& label, const QString& floorName, int seats);

// A staff row that only an owner may open: another member's who is an owner, seen by a non-owner.
[[nodiscard]] bool staffRowLocked(bool viewerIsOwner, StaffRole rowRole, bool isViewer);

// A section of a Settings tab by type ("Module.Name.Type"): for everyone or only for owners and
// managers, and whether it is handed the member's permission as its `canManage` (the others read
// it themselves).
struct SettingsSection {
    const char* type;
    bool managersOnly = false;
    bool givenCanManage = false;
};

// One tab of the Settings page: its label, icon, description and sections, for everyone or only
// for owners and managers; `countsUpdate` marks the tab whose badge says an update was found.
struct SettingsTab {
    const char* label;
    const char* icon;
    const char* description;
    std::vector<SettingsSection> sections;
    bool managersOnly = false;
    bool countsUpdate = false;
};
[[nodiscard]] const std::vector<SettingsTab>& settingsTabs();

// The tab bar's form at a width: tabs at their natural width in a scrolling row, or equal tabs
// with two-line labels, with or without icons.
struct TabMeasure {
    double textWidth = 0;
    bool hasIcon = false;
    int count = 0;
    bool dot = false;
};
struct TabBarLayout {
    bool scrollable = true;
    bool showIcons = true;

    friend bool operator==(const TabBarLayout&, const TabBarLayout&) = default;
};
[[nodiscard]] TabBarLayout tabBarLayout(const std::vector<TabMeasure>& tabs, double width);

} // namespace ostrel
