// The open orders' book told what each change touched, against a book that compares every order.
#include "host/ui/root/open_order_book.h"

#include "run_task.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <random>
#include <set>

namespace ostrel {
namespace {

// A store fed by hand: its orders, and while it says it changed, what the change did to them.
class HandStore : public LiveStore {
public:
    // The orders are put in by hand and nothing is loaded, so the store starts as already loaded.
    HandStore() : LiveStore(Listening::always, nullptr) { m_loading = false; }

    [[nodiscard]] QVariant value() const override { return {}; }
    [[nodiscard]] bool listening() const override { return true; }
    void follow(HostCore*) override {}
    void refresh() override {}

    // Announces the orders already put into the store. The change can be read only while changed()
    // is being emitted; it is cleared afterwards because it belongs to the caller and may be gone
    // by the next call. nullptr says that something changed but not what.
    void tell(const OpenOrdersChange* change)
    {
        telling = change;
        Q_EMIT changed();
        telling = nullptr;
    }

    std::vector<Order> orders;
    const OpenOrdersChange* telling = nullptr;

protected:
    void startListening() override {}
    void stopListening() override {}
};

struct HeardWatcher final : OrderWatcher {
    int told = 0;
    void orderUpdated() override { ++told; }
};

// What a book said: each update's orders that came, changed and went, and what each watcher heard.
struct Said {
    // The connection keeps this object's address, so a Said has to stay where it was made for as
    // long as its book reports.
    explicit Said(OpenOrderBook& book) : book(book)
    {
        QObject::connect(&book, &OpenOrderBook::updated, &book, [this](const OpenOrderBook::Changes& changes) {
            updates.push_back({sorted(changes.added), sorted(changes.changed), sorted(changes.removed)});
        });
    }

    // A QSet has no fixed order, so the ids are sorted before two books' reports are compared.
    static QStringList sorted(const QSet<QString>& ids)
    {
        QStringList list(ids.begin(), ids.end());
        list.sort();
        return list;
    }

    // The map owns the watcher and the book is handed only a bare pointer to it.
    void watch(const QString& id)
    {
        auto& watcher = watchers[id];
        watcher = std::make_unique<HeardWatcher>();
        book.watch(id, watcher.get());
    }

    [[nodiscard]] std::map<QString, int> heard() const
    {
        std::map<QString, int> told;
        for (const auto& [id, watcher] : watchers)
            told[id] = watcher->told;
        return told;
    }

    OpenOrderBook& book;
    std::vector<std::array<QStringList, 3>> updates;
    std::map<QString, std::unique_ptr<HeardWatcher>> watchers;
};

// Random orders come, change lines, move, go and are read again unchanged, a few changes a
// frame, now and then read whole; both books must say and count the same.
TEST(OpenOrderBook, ToldWhatEachChangeTouchedItSaysWhatABookComparingEveryOrderSays)
{
    // The seed is fixed, so a failure comes back in the same frame when the test is run again with
    // the same build.
    std::mt19937 random(20261218);
    // Gives 0 to size - 1. The size must be at least 1, since 0 - 1 would wrap to the largest
    // value.
    const auto pick = [&random](std::size_t size) { return std::uniform_int_distribution<std::size_t>(0, size - 1)(random); };
    const QDateTime start = QDateTime::fromSecsSinceEpoch(1'800'000'000);

    HandStore wholeStore;
    HandStore toldStore;
    // This book is given no source of changes, so it can only work from the orders themselves; the
    // told book below also gets the store's current change.
    OpenOrderBook whole(wholeStore, [&wholeStore] { return &wholeStore.orders; }, {}, nullptr);
    OpenOrderBook told(toldStore, [&toldStore] { return &toldStore.orders; }, [&toldStore] { return toldStore.telling; }, nullptr);
    Said wholeSaid(whole);
    Said toldSaid(told);

    // Newest first; orders made in the same second, the later made first.
    std::vector<Order> list;
    // Numbers the orders as they are made, to settle ties in sortList. Entries stay when an order
    // goes, so the size also gives ids that are not used twice.
    std::map<QString, int> made;
    const auto sortList = [&] {
        std::ranges::sort(list, [&made](const Order& a, const Order& b) {
            return std::pair(a.createdAt, made[a.id]) > std::pair(b.createdAt, made[b.id]);
        });
    };
    const auto newOrder = [&] {
        Order order;
        order.id = QStringLiteral("o%1").arg(made.size());
        // Only 40 different seconds are used, so orders made in the same second come up often.
        order.createdAt = start.addSecs(std::int64_t(pick(40)));
        for (std::size_t line = 0; line <= pick(3); ++line)
            order.lines.push_back({.id = std::int64_t(line), .orderId = order.id, .qty = 1, .status = LineStatus(pick(7))});
        made.emplace(order.id, int(made.size()));
        wholeSaid.watch(order.id);
        toldSaid.watch(order.id);
        list.push_back(std::move(order));
        return list.back().id;
    };
    // Alters the list and gives the change that describes it. Places are indexes into the list
    // after all its steps, in rising order.
    const auto nextChange = [&] {
        OpenOrdersChange change;
        // About one change in 25 is a whole read: the list stays as it is and every order is given
        // with its place.
        if (pick(25) == 0) {
            change.whole = true;
            for (std::size_t place = 0; place < list.size(); ++place)
                change.placed.push_back({place, list[place]});
            return change;
        }
        std::set<QString> touched;
        for (std::size_t op = 0; op <= pick(3); ++op) {
            // An empty list has nothing to pick from, so the step is then forced to be a new
            // order.
            const std::size_t at = list.empty() ? 0 : pick(list.size());
            switch (list.empty() ? 0 : pick(6)) {
            case 0:
                touched.insert(newOrder());
                break;
            case 1:
            case 2: {
                Order& order = list[at];
                order.lines[pick(order.lines.size())].status = LineStatus(pick(7));
                touched.insert(order.id);
                break;
            }
            case 3:
                // The id is noted before the erase. It stays in touched but finds no place below,
                // which is how the change tells that an order went.
                touched.insert(list[at].id);
                list.erase(list.begin() + std::ptrdiff_t(at));
                break;
            case 4:
                list[at].createdAt = start.addSecs(std::int64_t(pick(40)));
                touched.insert(list[at].id);
                break;
            default:
                // Read again as it was.
                touched.insert(list[at].id);
            }
            sortList();
        }
        change.touched.assign(touched.begin(), touched.end());
        for (std::size_t place = 0; place < list.size(); ++place)
            if (touched.contains(list[place].id))
                change.placed.push_back({place, list[place]});
        return change;
    };

    for (int frame = 0; frame < 300; ++frame) {
        // One to three changes are told before the books are waited for, so a book may have to
        // join several into one update.
        for (std::size_t n = 0; n <= pick(3); ++n) {
            const OpenOrdersChange given = nextChange();
            wholeStore.orders = list;
            wholeStore.tell(nullptr);
            given.applyTo(toldStore.orders);
            // Checks the change itself first: applied to the told store's older orders it must
            // give the full list, or comparing the books would prove nothing.
            ASSERT_EQ(toldStore.orders, list) << "frame " << frame;
            toldStore.tell(&given);
        }
        test::waitUntil([&] { return whole.orders() == list && told.orders() == list; });
        ASSERT_EQ(toldSaid.updates, wholeSaid.updates) << "frame " << frame;
        ASSERT_EQ(toldSaid.heard(), wholeSaid.heard()) << "frame " << frame;
        for (int status = 0; status < 7; ++status) {
            const auto count = std::ranges::count(list, LineStatus(status), &Order::status);
            ASSERT_EQ(told.statusCount(LineStatus(status)), count) << "frame " << frame;
            ASSERT_EQ(whole.statusCount(LineStatus(status)), count) << "frame " << frame;
        }
        // Compares addresses, not contents: find() must point at the row inside the book's own
        // orders.
        for (std::size_t row = 0; row < list.size(); ++row)
            ASSERT_EQ(told.find(list[row].id), &told.orders()[row]);
    }
    // Two books that said nothing would also agree, so the run must have produced plenty of
    // updates.
    EXPECT_GT(toldSaid.updates.size(), 200u);
}

} // namespace
} // namespace ostrel
