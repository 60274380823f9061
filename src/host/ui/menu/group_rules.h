#pragma once

#include "core/models/menu_snapshot.h"
#include "core/money.h"

#include <QString>

#include <cstdint>

namespace ostrel {

// The Option groups tab's texts and rules, apart from any screen.

// "Optional, pick 1", "Required, pick 1", "Optional, up to 3", "Pick 2–4".
[[nodiscard]] QString groupRule(int minSelect, int maxSelect);
// The rule, then each option with its extra price when it has one.
[[nodiscard]] QString groupLine(const ModifierGroup& group, const MoneyFormat& money, const QString& language);
// Empty when a group's limits and option count are fine for a save; else the refusal, in English.
[[nodiscard]] QString groupProblem(int minSelect, int maxSelect, int options);

// The delete question's message: what deleting does, and the dishes that still use the group.
[[nodiscard]] QString groupDeleteMessage(const MenuSnapshot& menu, std::int64_t groupId);

} // namespace ostrel
