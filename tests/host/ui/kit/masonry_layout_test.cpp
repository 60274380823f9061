// Columns of cards: a new card goes to the shortest column and stays there, only those in sight
// are listed, and a change of height or a card that leaves moves only the cards below it in its
// own column.
#include "host/ui/kit/masonry_layout.h"
#include "support/row_signals.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <map>

namespace ostrel {
namespace {

// A list of cards with the given keys.
std::vector<KeyedRow> cards(const std::vector<std::int64_t>& keys)
{
    std::vector<KeyedRow> rows;
    for (const std::int64_t key : keys)
        rows.push_back({qint64(key), {}});
    return rows;
}

class Masonry : public ::testing::Test {
protected:
    Masonry()
    {
        layout.setProperty("columns", 2);
        layout.setProperty("columnWidth", 300);
        layout.setProperty("spacing", 10);
        layout.setProperty("viewHeight", 400);
        layout.setModel(&source);
    }

    void settle() { QCoreApplication::sendPostedEvents(&layout, QEvent::MetaCall); }

    // Where each listed card stands: its x and y.
    std::map<std::int64_t, std::pair<qreal, qreal>> places()
    {
        std::map<std::int64_t, std::pair<qreal, qreal>> out;
        const KeyedRows& shown = *layout.shown();
        for (int row = 0; row < shown.count(); ++row)
            out[shown.row(row).key.toLongLong()] = {shown.value(row, "atX").toReal(), shown.value(row, "atY").toReal()};
        return out;
    }

    // The keys of the listed cards in each column, top to bottom.
    std::pair<std::vector<std::int64_t>, std::vector<std::int64_t>> columns()
    {
        std::map<std::pair<qreal, qreal>, std::int64_t> byPlace;
        for (const auto& [key, place] : places())
            byPlace[place] = key;
        std::pair<std::vector<std::int64_t>, std::vector<std::int64_t>> out;
        for (const auto& [place, key] : byPlace)
            (place.first == 0 ? out.first : out.second).push_back(key);
        return out;
    }

    KeyedRows source{{}, nullptr};
    MasonryLayout layout;
};

TEST_F(Masonry, ListsOnlyTheCardsInSightAndMovesOnlyThoseBelowAChangeInItsColumn)
{
    std::vector<std::int64_t> keys;
    for (std::int64_t key = 1; key <= 100; ++key)
        keys.push_back(key);
    source.sync(cards(keys));
    settle();
    for (const KeyedRow& row : cards(keys))
        layout.measured(row.key, 90);
    settle();
    // 100 cards of 90 + 10 in two columns; the view of 400 and half of it below shows 6 a column.
    EXPECT_DOUBLE_EQ(layout.contentHeight(), 50 * 100 - 10);
    auto before = places();
    ASSERT_EQ(before.size(), 12u);
    EXPECT_EQ(before[1], std::make_pair(0.0, 0.0));
    EXPECT_EQ(before[4], std::make_pair(310.0, 100.0));

    test::RowSignals view(*layout.shown());
    layout.measured(qint64(2), 190);
    settle();
    const auto after = places();
    EXPECT_EQ(view.changed.size(), 4u) << "the cards below the grown one in its column move";
    for (const auto& [key, place] : after)
        EXPECT_EQ(place.second, before[key].second + (key % 2 == 0 && key > 2 ? 100 : 0)) << key;
    EXPECT_EQ(view.inserts + view.removes, 1) << "one card of that column leaves sight";

    test::RowSignals scrolled(*layout.shown());
    layout.setProperty("viewTop", 2000);
    settle();
    EXPECT_EQ(scrolled.resets, 0);
    EXPECT_EQ(places().begin()->first, 36) << "the first card half a view above";
}

TEST_F(Masonry, DealsNewCardsToTheShortestColumnAndACardThatLeavesMovesOnlyItsOwnColumn)
{
    using Keys = std::vector<std::int64_t>;
    source.sync(cards({1, 2, 3, 4, 5}));
    settle();
    for (const std::int64_t key : {1, 2, 3, 4, 5})
        layout.measured(qint64(key), 90);
    settle();
    EXPECT_EQ(columns(), std::pair(Keys{1, 3, 5}, Keys{2, 4}));
    EXPECT_DOUBLE_EQ(layout.contentHeight(), 290);

    test::RowSignals view(*layout.shown());
    const auto before = places();
    source.sync(cards({2, 3, 4, 5}));
    settle();
    EXPECT_EQ(columns(), std::pair(Keys{3, 5}, Keys{2, 4}));
    EXPECT_EQ(places()[2], before.at(2)) << "the other column stands still";
    EXPECT_EQ(places()[4], before.at(4));
    EXPECT_EQ(view.removes, 1);
    EXPECT_EQ(view.inserts, 0) << "the cards that stay keep their rows, so their delegates are moved, not made again";
    EXPECT_EQ(view.resets, 0);

    source.sync(cards({2, 3, 4, 5, 6}));
    settle();
    EXPECT_EQ(columns(), std::pair(Keys{3, 5, 6}, Keys{2, 4})) << "a new card goes to the shortest column, the leftmost of equals";
    layout.measured(qint64(3), 290);
    source.sync(cards({2, 3, 4, 5, 6, 7}));
    settle();
    EXPECT_EQ(columns().second, (Keys{2, 4, 7}));

    layout.setProperty("viewHeight", 0);
    settle();
    EXPECT_EQ(layout.shown()->count(), 0) << "a hidden view makes no card";
    EXPECT_GT(layout.contentHeight(), 0) << "and keeps its height, so its place is kept";
}

} // namespace
} // namespace ostrel
