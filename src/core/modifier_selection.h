#pragma once

#include "core/models/menu.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace ostrel {

// The options staff pick for one dish while building an order, group by group.
class ModifierSelection {
public:
    // Every group starts with nothing chosen.
    explicit ModifierSelection(std::vector<ModifierGroup> groups);

    // One tap on an option. A single-choice group swaps to it and cannot be emptied; other
    // groups switch it on or off, taking no more than the group's maxSelect.
    void toggle(const ModifierGroup& group, const ModifierOption& option);

    // Every group has at least its minSelect options chosen.
    [[nodiscard]] bool isValid() const;
    // The chosen options in group order, then each group's option order, whatever the taps.
    [[nodiscard]] std::vector<ModifierOption> options() const;
    [[nodiscard]] std::vector<std::int64_t> optionIds() const;

private:
    std::vector<ModifierGroup> m_groups;
    std::map<std::int64_t, std::set<std::int64_t>> m_chosen;
};

} // namespace ostrel
