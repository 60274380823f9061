/*
 * Checks that the names stored for several enums match a fixed list and, where a parser exists,
 * read back as the same value. Each enum is wrapped in a table that works on plain integers, so
 * one loop can test them all. The loop walks the listed names by position, then asks for one
 * position past the end, which must throw.
 */
#include "core/models/menu.h"
#include "core/models/orders.h"
#include "core/models/social.h"
#include "host/printing/print_settings.h"
#include "host/services/floor/floor_service.h"
#include "host/services/staff/staff_role.h"
#include "host/trivia/trivia_status.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

namespace ostrel {
namespace {

// One table of stored names, reached through its name function and, where names are read
// back, its parser; values are given as their position.
struct NameTable {
    const char* table;
    QStringList names;
    std::function<QString(int)> name;
    // Empty for enums whose names are not read back; the loop then checks the writing alone.
    std::function<std::optional<int>(const QString&)> parse;
};

template <typename E>
NameTable nameTable(const char* table, QStringList names, QString (*name)(E),
                    std::function<std::optional<E>(const QString&)> parse = {})
{
    NameTable out{table, std::move(names), [name](int i) { return name(static_cast<E>(i)); }, {}};
    // Wrapping an empty parser would make out.parse look usable, and calling it would throw
    // std::bad_function_call.
    if (parse) {
        out.parse = [parse](const QString& text) -> std::optional<int> {
            const auto value = parse(text);
            return value ? std::optional(static_cast<int>(*value)) : std::nullopt;
        };
    }
    return out;
}

TEST(NameTables, EveryNameIsWrittenAndReadBackAsItsOwnValue)
{
    // The order matters: a name's position must equal its enum value, so "ready" at position 3
    // stands for LineStatus value 3. The parsers for roles and print triggers return a plain
    // value, which is wrapped in an optional to fit the table.
    const NameTable tables[] = {
        nameTable<LineStatus>("line states",
                              {"pending", "accepted", "preparing", "ready", "served", "rejected", "cancelled"},
                              &lineStatusName, [](const QString& n) { return lineStatusFromName(n); }),
        nameTable<GiftStatus>("gift states", {"pending", "accepted", "declined", "expired", "failed"}, &giftStatusName,
                              [](const QString& n) { return giftStatusFromName(n); }),
        nameTable<DishToday>("dish states", {"available", "special", "off", "soldOut"}, &dishTodayName),
        nameTable<StaffRole>("roles", {"owner", "manager", "waiter"}, &staffRoleName,
                             [](const QString& n) { return std::optional(parseStaffRole(n)); }),
        nameTable<OrderSource>("order sources", {"table", "staff", "gift"}, &orderSourceName),
        nameTable<TriviaPhase>("trivia phases", {"question", "reveal", "finished"}, &triviaPhaseName),
        nameTable<KitchenPrintTrigger>("kitchen print triggers", {"onAccept", "onArrival", "manual"},
                                       &kitchenPrintTriggerName,
                                       [](const QString& n) { return std::optional(parseKitchenPrintTrigger(n)); }),
    };
    for (const NameTable& t : tables) {
        SCOPED_TRACE(t.table);
        for (int i = 0; i < t.names.size(); ++i) {
            EXPECT_EQ(t.name(i), t.names[i]);
            if (t.parse) {
                // An unrecognised name gives an empty optional, which equals no position and so
                // fails here.
                EXPECT_EQ(t.parse(t.names[i]), i) << t.names[i].toStdString();
            }
        }
        // Seven line states occupy 0 to 6, so 7 must throw. If an eighth state gets a name but is
        // not listed above, nothing is thrown and the test fails.
        EXPECT_THROW(t.name(static_cast<int>(t.names.size())), std::out_of_range) << "a name the list lacks";
    }
}

} // namespace
} // namespace ostrel
