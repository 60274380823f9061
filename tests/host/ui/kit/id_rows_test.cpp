// Rows keyed by id reach each new order with removes, the fewest moves and inserts; maps shown as
// entries tell only the rows whose values changed.
#include "host/ui/kit/id_rows.h"
#include "host/ui/kit/keyed_rows.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// The smallest model over IdRows: it makes syncIds callable from the tests and shows each id as
// its own text.
class Letters : public IdRows {
public:
    using IdRows::IdRows;
    using IdRows::syncIds;

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override
    {
        return index.isValid() && role == Qt::DisplayRole ? QVariant(ids()[index.row()]) : QVariant();
    }
};

// One id per character, so an order can be written as a word.
QStringList letters(const char* text)
{
    QStringList out;
    for (const char* c = text; *c; ++c)
        out << QString(QChar::fromLatin1(*c));
    return out;
}

TEST(IdRows, ReachEachOrderWithTheFewestRowSignals)
{
    // The numbers count signals, not rows: neighbouring rows inserted or removed together share
    // one, so "abcdef" to "aef" is a single remove.
    struct Case {
        const char* before;
        const char* after;
        int inserted, removed, moved;
    };
    // The fewest moves are the kept rows less the longest run already in the right order. From
    // "abcdef" to "fbxdea" c goes and x comes; of the kept f, b, d, e, a the run b, d, e can stay,
    // which leaves two moves.
    for (const Case& c : std::initializer_list<Case>{
             {"", "abc", 1, 0, 0},
             {"abc", "", 0, 1, 0},
             {"abcdef", "aef", 0, 1, 0},
             {"ab", "axyb", 1, 0, 0},
             {"abcd", "abcd", 0, 0, 0},
             {"abcd", "bcda", 0, 0, 1},
             {"abcd", "dabc", 0, 0, 1},
             {"abcd", "acbd", 0, 0, 1},
             {"abcd", "dcba", 0, 0, 3},
             {"abcd", "xabd", 1, 1, 0},
             {"abcdef", "fbxdea", 1, 1, 2},
         }) {
        Letters rows(nullptr);
        // The tester follows the model's signals and aborts when they disagree with its rows, so
        // every step between the two orders is checked, not just the end.
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
        rows.syncIds(letters(c.before));
        // The spies come after the first sync so that filling the model is not counted.
        QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
        QSignalSpy moved(&rows, &QAbstractItemModel::rowsMoved);
        QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);
        rows.syncIds(letters(c.after));
        const std::string what = std::string(c.before) + " -> " + c.after;
        EXPECT_EQ(rows.ids(), letters(c.after)) << what;
        EXPECT_EQ(inserted.size(), c.inserted) << what;
        EXPECT_EQ(removed.size(), c.removed) << what;
        EXPECT_EQ(moved.size(), c.moved) << what;
        // A reset would also reach the right order, but views would lose their place and
        // delegates.
        EXPECT_EQ(reset.size(), 0) << what;
    }
}

TEST(KeyedRows, EntriesToldOnlyOfTheRowsWhoseValuesChanged)
{
    const auto row = [](int id, const char* text) {
        return QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("text"), QString::fromLatin1(text)}};
    };
    KeyedRows rows({"entry"}, nullptr);
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The value under "id" becomes the row's key, as text: 3 is "3" in ids().
    rows.sync(entryRows({row(1, "soup"), row(2, "tea"), row(3, "rice")}, QStringLiteral("id")));
    QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
    QSignalSpy count(&rows, &IdRows::countChanged);

    rows.sync(entryRows({row(1, "soup"), row(2, "green tea"), row(3, "rice")}, QStringLiteral("id")));
    ASSERT_EQ(changed.size(), 1);
    // Only the tea differs from the last sync, so the one signal must name row 1.
    EXPECT_EQ(changed.front().at(0).toModelIndex().row(), 1);
    EXPECT_EQ(rows.value(1, "entry").toMap().value("text").toString(), "green tea");
    // Three rows before and after, so the count has not changed.
    EXPECT_EQ(count.size(), 0);

    // Row 2 goes and row 3 moves ahead of row 1, both with the values they had. The spies keep
    // adding up, so one change in all means none came from this sync.
    rows.sync(entryRows({row(3, "rice"), row(1, "soup")}, QStringLiteral("id")));
    EXPECT_EQ(changed.size(), 1) << "moving and dropping rows changes no values";
    EXPECT_EQ(rows.ids(), QStringList({"3", "1"}));
    EXPECT_EQ(rows.count(), 2);
    EXPECT_EQ(count.size(), 1);
}

} // namespace
} // namespace ostrel
