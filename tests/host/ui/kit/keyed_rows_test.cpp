/*
 * Replaces one keyed list by another through KeyedRows::sync() and checks both the model's end
 * state and the signals it sent on the way. A RowSignals watcher attached to the model keeps its
 * own list of keys and counts inserts, removes, moves and resets. Where the counts matter, the
 * starting list is synced before the watcher is attached, so they cover the second sync alone. The
 * random test attaches it to the empty model instead and lets it follow all rounds.
 */
#include "host/ui/kit/keyed_rows.h"
#include "support/row_signals.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>

namespace ostrel {
namespace {

// The text is built from the key and the suffix alone, so two lists made with the same suffix
// differ in keys and order but never in the values of a key they share.
std::vector<KeyedRow> rowsOf(const std::vector<std::int64_t>& keys, const QString& suffix = {})
{
    std::vector<KeyedRow> rows;
    for (const std::int64_t key : keys)
        rows.push_back({qint64(key), {QString::number(key) + suffix}});
    return rows;
}

TEST(KeyedRows, ReachesANewListWithTheFewestRowSignals)
{
    const struct {
        const char* what;
        std::vector<std::int64_t> from;
        std::vector<std::int64_t> to;
        // The numbers count signals, not rows: a run of neighbours goes in or out as one. In
        // "mixed", 3 and 5 leave separately (2 removes), 1, 2, 4 become 4, 2, 1 (2 moves), and 6
        // and 7 arrive apart (2 inserts).
        int inserts;
        int removes;
        int moves;
    } cases[] = {
        {"same", {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, 0, 0, 0},
        {"appended run", {1, 2, 3}, {1, 2, 3, 4, 5, 6}, 1, 0, 0},
        {"run in the middle", {1, 2, 3}, {1, 7, 8, 2, 3}, 1, 0, 0},
        {"into an empty list", {}, {4, 5, 6}, 1, 0, 0},
        {"run removed", {1, 2, 3, 4, 5}, {1, 5}, 0, 1, 0},
        {"scattered removed", {1, 2, 3, 4, 5}, {2, 4}, 0, 3, 0},
        {"last to first", {1, 2, 3, 4, 5}, {5, 1, 2, 3, 4}, 0, 0, 1},
        {"first to last", {1, 2, 3, 4, 5}, {2, 3, 4, 5, 1}, 0, 0, 1},
        {"reversed", {1, 2, 3}, {3, 2, 1}, 0, 0, 2},
        {"all replaced", {1, 2}, {3, 4}, 1, 1, 0},
        {"mixed", {1, 2, 3, 4, 5}, {6, 4, 2, 7, 1}, 2, 2, 2},
    };
    for (const auto& c : cases) {
        KeyedRows model({"name"}, nullptr);
        model.sync(rowsOf(c.from));
        test::RowSignals view(model);
        model.sync(rowsOf(c.to));
        EXPECT_EQ(view.keys, c.to) << c.what;
        EXPECT_EQ(model.count(), int(c.to.size())) << c.what;
        EXPECT_EQ(view.inserts, c.inserts) << c.what;
        EXPECT_EQ(view.removes, c.removes) << c.what;
        EXPECT_EQ(view.moves, c.moves) << c.what;
        EXPECT_EQ(view.resets, 0) << c.what;
        EXPECT_TRUE(view.changed.empty()) << c.what;
    }
}

TEST(KeyedRows, ReportsOnlyTheRolesThatChangedOfTheRowsThatStay)
{
    KeyedRows model({"name", "line"}, nullptr);
    model.sync({{1, {"Buuz", "12,000"}}, {2, {"Tea", "2,000"}}, {3, {"Soup", "8,000"}}});
    test::RowSignals view(model);
    model.sync({{3, {"Soup", "8,000"}}, {1, {"Buuz", "12,000 · 5 left"}}, {2, {"Tea", "2,000"}}});
    EXPECT_EQ(view.keys, (std::vector<std::int64_t>{3, 1, 2}));
    EXPECT_EQ(view.moves, 1);
    ASSERT_EQ(view.changed.size(), 1u);
    EXPECT_EQ(view.changed.front().first, 1);
    EXPECT_EQ(view.changed.front().second, QList<int>{model.roleNames().key("line")});
    EXPECT_EQ(model.value(1, "line").toString(), QStringLiteral("12,000 · 5 left"));
    EXPECT_EQ(model.data(model.index(0), model.roleNames().key("key")).toLongLong(), 3);
    // The first argument is a row, not a key: rows run from 0 to 2, so 3 is past the end although
    // key 3 exists.
    EXPECT_FALSE(model.value(3, "line").isValid());
}

// Lists shuffled, cut and grown at random: a view that follows the signals always shows the
// model's new list, and the values end up those of the new list.
TEST(KeyedRows, AViewFollowingTheSignalsAlwaysShowsTheNewList)
{
    // The fixed seed repeats the same lists in each run, so a failing round can be reached again.
    QRandomGenerator random(49);
    KeyedRows model({"name"}, nullptr);
    test::RowSignals view(model);
    std::int64_t nextKey = 1;
    std::vector<std::int64_t> keys;
    for (int round = 0; round < 300; ++round) {
        std::erase_if(keys, [&](std::int64_t) { return random.bounded(5) == 0; });
        for (int added = int(random.bounded(4)); added > 0; --added)
            keys.insert(keys.begin() + random.bounded(int(keys.size()) + 1), nextKey++);
        // The size check also keeps bounded() from being asked for an index into an empty list.
        if (random.bounded(3) == 0 && keys.size() > 1)
            std::swap(keys[random.bounded(int(keys.size()))], keys[random.bounded(int(keys.size()))]);
        // The suffix alternates, so each row that stays also changes its text: key 12 reads "120"
        // in an even round and "121" in an odd one.
        model.sync(rowsOf(keys, QString::number(round % 2)));
        ASSERT_EQ(view.keys, keys) << "round " << round;
        for (int row = 0; row < model.count(); ++row)
            ASSERT_EQ(model.value(row, "name").toString(), QString::number(keys[std::size_t(row)]) + QString::number(round % 2));
    }
    EXPECT_EQ(view.resets, 0);
}

} // namespace
} // namespace ostrel
