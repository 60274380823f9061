/*
 * Copies the model's keys once, then edits that copy only from the insert, remove and move
 * signals. A missing or wrong signal therefore shows up as keys that differ from the model's rows.
 * Resets and layout changes are counted without reloading the keys, so after one of them the copy
 * may be stale.
 */
#pragma once

#include "host/ui/kit/keyed_rows.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace ostrel::test {

// What a view learns from the model's signals alone: the keys it would show, and how many
// signals of each kind it had.
struct RowSignals {
    explicit RowSignals(KeyedRows& model)
    {
        for (int row = 0; row < model.count(); ++row)
            keys.push_back(model.row(row).key.toLongLong());
        // The signal comes after the insertion, so the new keys can be read from the model; going
        // upward keeps each insert position valid.
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &context, [this, &model](const QModelIndex&, int first, int last) {
            ++inserts;
            for (int row = first; row <= last; ++row)
                keys.insert(keys.begin() + row, model.row(row).key.toLongLong());
        });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &context, [this](const QModelIndex&, int first, int last) {
            ++removes;
            keys.erase(keys.begin() + first, keys.begin() + last + 1);
        });
        // `to` counts rows as they were before the move: row 1 moved to 4 lands at 3 once its key
        // is erased.
        QObject::connect(&model, &QAbstractItemModel::rowsMoved, &context, [this](const QModelIndex&, int first, int last, const QModelIndex&, int to) {
            ++moves;
            EXPECT_EQ(first, last);
            const std::int64_t key = keys[std::size_t(first)];
            keys.erase(keys.begin() + first);
            keys.insert(keys.begin() + (to > first ? to - 1 : to), key);
        });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &context, [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
            EXPECT_EQ(from.row(), to.row());
            changed.push_back({from.row(), roles});
        });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &context, [this] { ++resets; });
        QObject::connect(&model, &QAbstractItemModel::layoutChanged, &context, [this] { ++resets; });
    }

    // Ends the listening with the spy.
    QObject context;
    std::vector<std::int64_t> keys;
    int inserts = 0;
    int removes = 0;
    int moves = 0;
    int resets = 0;
    std::vector<std::pair<int, QList<int>>> changed;

    // Leaves out dataChanged, which alters no row's place.
    [[nodiscard]] int structural() const { return inserts + removes + moves + resets; }
};

} // namespace ostrel::test
