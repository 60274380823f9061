/*
 * Turns the plain number QML passes for a dish's state into its label, hint or icon.
 */
#include "host/ui/menu/dish_today_labels.h"

#include "core/models/menu.h"
#include "host/ui/menu/menu_rules.h"

#include <algorithm>

namespace ostrel {

namespace {

DishToday stateOf(int state)
{
    // Numbers out of range move to the nearer end; this needs available to be the lowest value and
    // soldOut the highest.
    return DishToday(std::clamp(state, int(DishToday::available), int(DishToday::soldOut)));
}

} // namespace

QString DishTodayLabels::label(int state) const
{
    return dishTodayLabel(stateOf(state));
}

QString DishTodayLabels::hint(int state) const
{
    return dishTodayHint(stateOf(state));
}

QString DishTodayLabels::icon(int state) const
{
    return dishTodayIcon(stateOf(state));
}

} // namespace ostrel
