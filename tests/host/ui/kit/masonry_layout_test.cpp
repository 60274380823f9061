// Columns of cards: each card stays in its column, only those in sight are listed, and a change
// moves only the cards below it in its own column.
#include "host/ui/kit/masonry_layout.h"
#include "support/row_signals.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <map>

namespace ostrel {
namespace {

// Cards 1..n dealt by turns over two columns, as a list of the given keys.
std::vector<KeyedRow> cards(const std::vector<std::int64_t>& keys)
{
    std::vector<KeyedRow> rows;
    for (const std::int64_t key : keys)
        rows.push_back({qint64(key), {int(key % 2)}});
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

    KeyedRows source{{"column"}, nullptr};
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
    EXPECT_EQ(before[1], std::make_pair(310.0, 0.0));
    EXPECT_EQ(before[4], std::make_pair(0.0, 100.0));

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

TEST_F(Masonry, ACardComingOrGoingTouchesOnlyItsColumn)
{
    source.sync(cards({1, 2, 3, 4, 5, 6}));
    settle();
    for (const std::int64_t key : {1, 2, 3, 4, 5, 6, 8})
        layout.measured(qint64(key), 90);
    settle();
    test::RowSignals view(*layout.shown());
    source.sync(cards({8, 1, 2, 3, 4, 5, 6}));
    settle();
    EXPECT_EQ(view.inserts, 1);
    EXPECT_EQ(view.changed.size(), 3u) << "the cards of the new one's column move down";
    EXPECT_EQ(places()[8], std::make_pair(0.0, 0.0));
    EXPECT_EQ(places()[1], std::make_pair(310.0, 0.0));

    source.sync(cards({8, 1, 3, 4, 5, 6}));
    settle();
    EXPECT_EQ(view.removes, 1);
    EXPECT_EQ(view.changed.size(), 5u);
    EXPECT_EQ(places()[4], std::make_pair(0.0, 100.0));
}

} // namespace
} // namespace ostrel
