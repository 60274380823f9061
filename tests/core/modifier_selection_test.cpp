/*
 * Drives a selection of dish options the way a guest would, tap by tap, and reads back whether it
 * is valid and which ids it holds. The selection keeps its state between taps, so each expectation
 * depends on the taps before it. The same group object is given to the selection and later to
 * every tap.
 */
#include "core/modifier_selection.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

using Ids = std::vector<std::int64_t>;

ModifierGroup group(std::int64_t id, std::int64_t minSelect, std::int64_t maxSelect, Ids optionIds)
{
    ModifierGroup g{.id = id, .minSelect = minSelect, .maxSelect = maxSelect};
    // The price is derived from the id, so option 10 costs 1000 and two options differ in more
    // than their id when compared whole.
    for (const auto optionId : optionIds)
        g.options.push_back({.id = optionId, .priceDelta = optionId * 100});
    return g;
}

// Taps the options of one group by id.
void tap(ModifierSelection& selection, const ModifierGroup& g, Ids optionIds)
{
    // Every id must belong to the group, because the search result is dereferenced directly.
    for (const auto id : optionIds)
        selection.toggle(g, *std::find_if(g.options.begin(), g.options.end(), [&](auto& o) { return o.id == id; }));
}

TEST(ModifierSelection, SingleChoiceSwapsAndStays)
{
    const ModifierGroup size = group(1, 1, 1, {10, 11});
    ModifierSelection selection({size});
    EXPECT_FALSE(selection.isValid());
    EXPECT_TRUE(selection.optionIds().empty());

    // One selection runs through all steps: 11 replaces 10, and a second tap on 11 leaves it
    // chosen.
    const struct {
        std::int64_t tap;
        Ids chosen;
    } steps[] = {{10, {10}}, {11, {11}}, {11, {11}}, {10, {10}}};
    for (const auto& step : steps) {
        tap(selection, size, {step.tap});
        EXPECT_EQ(selection.optionIds(), step.chosen) << step.tap;
        EXPECT_TRUE(selection.isValid());
    }
}

TEST(ModifierSelection, MultipleChoiceKeepsToItsLimit)
{
    const ModifierGroup sides = group(2, 0, 2, {20, 21, 22});
    ModifierSelection selection({sides});
    EXPECT_TRUE(selection.isValid());
    // The limit is two, so the third tap is ignored and does not push out 20.
    tap(selection, sides, {20, 21, 22});
    EXPECT_EQ(selection.optionIds(), (Ids{20, 21}));
    tap(selection, sides, {20});
    EXPECT_EQ(selection.optionIds(), (Ids{21}));
    // Removing 20 freed a place, so 22 is accepted now.
    tap(selection, sides, {22});
    EXPECT_EQ(selection.optionIds(), (Ids{21, 22}));

    const ModifierGroup none = group(3, 0, 0, {30});
    ModifierSelection closed({none});
    tap(closed, none, {30, 30});
    EXPECT_TRUE(closed.optionIds().empty());
}

TEST(ModifierSelection, OptionsFollowGroupThenOptionOrder)
{
    const ModifierGroup g1 = group(1, 1, 2, {1, 2});
    const ModifierGroup g2 = group(2, 1, 1, {3, 4});
    ModifierSelection selection({g1, g2});
    // Group 1 still lacks its one required option.
    tap(selection, g2, {4});
    EXPECT_FALSE(selection.isValid());
    // Tapped as 4, 2, 1 but reported as 1, 2, 4.
    tap(selection, g1, {2, 1});
    EXPECT_TRUE(selection.isValid());
    EXPECT_EQ(selection.optionIds(), (Ids{1, 2, 4}));
    const auto options = selection.options();
    ASSERT_EQ(options.size(), 3u);
    EXPECT_EQ(options[2], g2.options[1]);

    // Reaching the minimum matters, not merely having a choice.
    const ModifierGroup twoNeeded = group(5, 2, 3, {50, 51});
    ModifierSelection needsTwo({twoNeeded});
    tap(needsTwo, twoNeeded, {50});
    EXPECT_FALSE(needsTwo.isValid());
    tap(needsTwo, twoNeeded, {51});
    EXPECT_TRUE(needsTwo.isValid());
}

TEST(ModifierSelection, DishWithoutGroups)
{
    const ModifierSelection selection({});
    EXPECT_TRUE(selection.isValid());
    EXPECT_TRUE(selection.options().empty());
}

} // namespace
} // namespace ostrel
