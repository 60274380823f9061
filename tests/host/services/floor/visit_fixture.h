/*
 * Lets a test write orders, payments and service requests through onDb and read the stored rows
 * back, so it can check what the floor service did to them. A listener on the bus turns each event
 * into one line of text in `said`, and announced() hands these lines over and empties the list.
 * Every check of announcements therefore covers only what came after the check before it.
 */
#pragma once

#include "host/services/floor/floor_queries.h"

#include "host/services/floor/floor_fixture.h"

#include <string>
#include <utility>
#include <vector>

namespace ostrel::test {

// The floor fixture with the reads and writes that the bill and table-group tests share, and
// the group events told apart.
class VisitFixture : public FloorFixture {
protected:
    std::vector<std::string> said;
    // Declared after `said`, so it is destroyed before the list its callback writes to. A move
    // from table 3 to table 5 labelled B reads "TableMoved 3>5 B".
    Subscription sayings = bus.stream().listen([this](const HostEvent& e) {
        if (const auto* closed = std::get_if<TableClosed>(&e))
            said.push_back("TableClosed " + std::to_string(closed->tableId));
        else if (const auto* moved = std::get_if<TableMoved>(&e))
            said.push_back("TableMoved " + std::to_string(moved->fromTableId) + ">" + std::to_string(moved->toTableId)
                           + " " + utf8(moved->toLabel));
        else
            said.push_back(utf8(describe(e)));
    });

    // What the bus delivered since the last call, every kind told apart.
    std::vector<std::string> announced()
    {
        // Called for its effect, with the result dropped: the listener has to have filled `said`
        // before it is taken.
        events();
        return std::exchange(said, {});
    }
    // Must stay equal to what describe() writes for a changed table, since tests compare it with
    // announced().
    std::string changed(std::int64_t table) { return "TableChanged " + std::to_string(table); }

    // Gives std::nullopt for an unknown id, where visit() throws std::bad_optional_access.
    std::optional<Visit> findVisit(std::int64_t id)
    {
        return onDb([=](Connection& c) -> std::optional<Visit> {
            const auto rows = selectRows<Visit>(c, "WHERE id = ?", {id});
            return rows.empty() ? std::nullopt : std::optional(rows.front());
        });
    }
    Visit visit(std::int64_t id) { return findVisit(id).value(); }
    void updateVisit(std::int64_t id, VisitsCompanion values)
    {
        onDb([=](Connection& c) { updateRows(c, values, "id = ?", {id}); });
    }
    std::optional<Visit> openVisitAt(std::int64_t table)
    {
        return onDb([=](Connection& c) { return ostrel::floor::openVisitRow(c, table); });
    }
    // An order of `guest` at the table with one line of the given price.
    void order(const char* id, std::int64_t visitId, std::int64_t table, std::int64_t price, std::int64_t guest = 0,
               LineStatus status = LineStatus::served)
    {
        // storeOrder is given no guest number, so the row is stored first and the number set by a
        // second write.
        storeOrder(id, visitId, table, {{.itemId = dish, .status = status, .unitPrice = price}}, now);
        onDb([=, orderId = QString::fromUtf8(id)](Connection& c) {
            updateRows(c, OrdersCompanion().set<&OrderRow::guestNo>(guest), "id = ?", {utf8(orderId)});
        });
    }
    // The id must belong to a stored order, because front() needs at least one row.
    OrderRow orderRow(const char* id)
    {
        return onDb([=](Connection& c) { return selectRows<OrderRow>(c, "WHERE id = ?", {std::string(id)}).front(); });
    }
    // Works in two writes like order(). Passing std::nullopt as the guest leaves the payment tied
    // to no guest.
    std::int64_t pay(std::int64_t visitId, std::int64_t amount, std::optional<std::int64_t> guest)
    {
        const std::int64_t id = addPayment(visitId, amount);
        onDb([=](Connection& c) { updateRows(c, PaymentsCompanion().set<&Payment::guestNo>(guest), "id = ?", {id}); });
        return id;
    }
    std::vector<Payment> payments(std::int64_t visitId)
    {
        return onDb([=](Connection& c) { return selectRows<Payment>(c, "WHERE visit_id = ? ORDER BY id", {visitId}); });
    }
    std::int64_t request(std::int64_t table, std::optional<std::int64_t> visitId, const char* type = "water")
    {
        // `at = now` copies the clock at the time of the call; a plain [=] would capture only
        // `this` and read the member later.
        return onDb([=, at = now](Connection& c) {
            return insertRow(c, ServiceRequestsCompanion()
                                    .set<&ServiceRequestRow::tableId>(table)
                                    .set<&ServiceRequestRow::visitId>(visitId)
                                    .set<&ServiceRequestRow::type>(QString::fromUtf8(type))
                                    .set<&ServiceRequestRow::createdAt>(at));
        });
    }
    ServiceRequestRow requestRow(std::int64_t id)
    {
        return onDb([=](Connection& c) { return selectRows<ServiceRequestRow>(c, "WHERE id = ?", {id}).front(); });
    }
    // The one entry of the action; the test fails unless there is exactly one.
    ActivityEntry onlyEntry(const char* action)
    {
        const auto entries = logged(action);
        // ASSERT_EQ cannot be used in a function that returns a value. With no entry at all, at(0)
        // then throws and ends the test.
        EXPECT_EQ(entries.size(), 1u) << action;
        return entries.at(0);
    }
    DiningTable tableRow(std::int64_t id) { return runTask(floor.table(id)).value(); }
    std::vector<QString> loggedDetails(const char* action)
    {
        std::vector<QString> details;
        for (const ActivityEntry& entry : logged(action))
            details.push_back(entry.details);
        return details;
    }

    // Stored while the fixture is being built, so the item exists before a test calls order().
    std::int64_t dish = addItem("Dumplings", 1000);
};

} // namespace ostrel::test
