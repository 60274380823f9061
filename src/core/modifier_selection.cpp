/*
 * Keeps the chosen option ids of each modifier group while a dish is put together. The constructor
 * gives every group an empty set, toggle changes the sets, and isValid and the option lists read
 * them back by walking the groups in their given order.
 */
#include "core/modifier_selection.h"

#include <algorithm>

namespace ostrel {

ModifierSelection::ModifierSelection(std::vector<ModifierGroup> groups) : m_groups(std::move(groups))
{
    // Every listed group has an entry from here on, so the queries can look it up directly.
    for (const auto& group : m_groups)
        m_chosen[group.id];
}

void ModifierSelection::toggle(const ModifierGroup& group, const ModifierOption& option)
{
    // The limit comes from the group passed in, while isValid and options use the stored groups,
    // so callers should pass one of those.
    auto& chosen = m_chosen[group.id];
    if (group.maxSelect == 1) {
        chosen = {option.id};
    } else if (chosen.contains(option.id)) {
        // Checked before the limit, so a full group can still be reduced. With maxSelect 2 and
        // options 1 and 2 chosen, tapping 3 does nothing, but tapping 2 frees a place.
        chosen.erase(option.id);
    } else if (static_cast<std::int64_t>(chosen.size()) < group.maxSelect) {
        chosen.insert(option.id);
    }
}

bool ModifierSelection::isValid() const
{
    // Only the minimum is checked, because toggle already holds the maximum. A group with
    // minSelect 0 passes while empty.
    return std::all_of(m_groups.begin(), m_groups.end(), [&](const ModifierGroup& group) {
        return static_cast<std::int64_t>(m_chosen.at(group.id).size()) >= group.minSelect;
    });
}

std::vector<ModifierOption> ModifierSelection::options() const
{
    std::vector<ModifierOption> out;
    for (const auto& group : m_groups) {
        const auto& chosen = m_chosen.at(group.id);
        for (const auto& option : group.options) {
            if (chosen.contains(option.id))
                out.push_back(option);
        }
    }
    return out;
}

std::vector<std::int64_t> ModifierSelection::optionIds() const
{
    std::vector<std::int64_t> out;
    for (const auto& option : options())
        out.push_back(option.id);
    return out;
}

} // namespace ostrel
