/*
 * Pins down what the database itself does with rows written through the typed value sets: which
 * defaults it fills in, and which writes its NOT NULL, foreign key, unique and CHECK rules turn
 * away. Most tests lay down the parent rows, attempt a write and then count what is left. A
 * refusal by the database arrives as an SqlError marked as a constraint, while a required column
 * missing from the values is reported earlier as an InvalidDataError. Deletes are covered from
 * both sides, those blocked by a child row and those that take the children along.
 */
#include "db_fixture.h"
#include "support/english_text.h"

#include "host/db/sql/sql_error.h"
#include "host/db/tables/guest_tables.h"
#include "host/db/tables/menu_tables.h"
#include "host/db/tables/option_tables.h"
#include "host/db/tables/payments_table.h"
#include "host/db/tables/settings_staff_tables.h"

#include <gtest/gtest.h>

namespace ostrel::test {
namespace {

using test::en;

// The helpers write through the same insertRow as the tests and return the new id, so that
// children can be hung on their parents. They add a new row on each call and do not look for an
// existing one.
class TablesTest : public DbTest {
protected:
    // Inserts with the given slots and reads the only row back as JSON.
    template <typename Row>
    std::string stored(const Companion<Row>& values)
    {
        insertRow(db, values);
        const auto rows = selectRows<Row>(db);
        // A table with any other number of rows gives text such as "rows: 2", which shows the
        // cause in the failed comparison. This also means that a test can use the helper once per
        // table, unless it clears the table in between.
        return rows.size() == 1 ? tableOf<Row>().toJson(rows[0]).dump() : "rows: " + std::to_string(rows.size());
    }

    std::int64_t addCategory() { return insertRow(db, CategoriesCompanion().set<&CategoryRow::name>(LText::single(en, QStringLiteral("Soup")))); }
    // The category must exist already, or the foreign key refuses the row. One test passes 99 to
    // get just that.
    std::int64_t addItem(std::int64_t category)
    {
        return insertRow(db, ItemsCompanion()
                                 .set<&MenuItem::categoryId>(category)
                                 .set<&MenuItem::name>(LText::single(en, QStringLiteral("Borscht")))
                                 .set<&MenuItem::price>(1200));
    }
    std::int64_t addGroup() { return insertRow(db, ModifierGroupsCompanion().set<&ModifierGroupRow::name>(LText::single(en, QStringLiteral("Size")))); }
    // The pair of ids is the primary key of the link, so a second call with the same two ids is
    // refused, whereas either id may occur again with another partner.
    void link(std::int64_t item, std::int64_t group)
    {
        insertRow(db, ItemModifierGroupsCompanion().set<&ItemModifierGroupRow::itemId>(item).set<&ItemModifierGroupRow::groupId>(group));
    }
    // Builds the values without inserting them, so a test can empty or replace a slot first. The
    // order must exist when the line is inserted, but item 7 need not: the item id of a line is no
    // foreign key.
    OrderLinesCompanion line(const char* orderId)
    {
        return OrderLinesCompanion()
            .set<&OrderLine::orderId>(QString::fromUtf8(orderId))
            .set<&OrderLine::itemId>(7)
            .set<&OrderLine::name>(LText::single(en, QStringLiteral("Tea")))
            .set<&OrderLine::unitPrice>(300)
            .set<&OrderLine::qty>(2)
            .set<&OrderLine::status>(LineStatus::pending);
    }

    // True just for a constraint failure. Another SQL error, such as a misspelt column, gives
    // false like a write that passes, so it cannot be mistaken for a refusal.
    static bool refused(const std::function<void()>& write)
    {
        try {
            write();
        } catch (const SqlError& e) {
            return e.isConstraint();
        }
        return false;
    }
};

// The order of the inserts matters, because rows stay in place and later ones point to id 1 or
// "o1" of earlier ones: category before item, group before option and link, table before visit,
// visit before order, order before line. The JSON is compared as text, so the order of the keys
// counts as well.
TEST_F(TablesTest, InsertWithOnlyRequiredColumnsTakesTheDefaults)
{
    EXPECT_EQ(stored(SettingsCompanion().set<&SettingRow::key>(QStringLiteral("setupDone")).set<&SettingRow::value>(QStringLiteral("1"))),
              R"({"key":"setupDone","value":"1"})");
    EXPECT_EQ(stored(StaffCompanion().set<&StaffRow::name>(QStringLiteral("Ann")).set<&StaffRow::pinHash>(QStringLiteral("h"))),
              R"({"id":1,"name":"Ann","pinHash":"h","role":"waiter","active":true})");
    EXPECT_EQ(stored(AuditLogCompanion().set<&AuditRow::action>(QStringLiteral("login")).set<&AuditRow::createdAt>(noon)),
              R"({"id":1,"staffId":null,"action":"login","details":"","tableLabel":"","byGuest":false,"source":"","createdAt":1767268800000})");
    EXPECT_EQ(stored(CategoriesCompanion().set<&CategoryRow::name>(LText::single(en, QStringLiteral("Soup")))),
              R"({"id":1,"name":{"en":"Soup"},"sort":0,"visible":true,"availableFrom":null,"availableTo":null,"availableDays":[]})");
    // The empty object and the empty lists come from columns whose defaults are JSON text, '{}'
    // and '[]'. The option groups of the dish have no key here, as they live in the link table and
    // not in a column of items.
    EXPECT_EQ(stored(ItemsCompanion().set<&MenuItem::categoryId>(1).set<&MenuItem::name>(LText::single(en, QStringLiteral("Borscht"))).set<&MenuItem::price>(1200)),
              R"({"id":1,"categoryId":1,"name":{"en":"Borscht"},"description":{},"price":1200,"imageId":null,"tags":[],)"
              R"("soldOut":false,"visible":true,"sort":0,"allergens":[],"allergensChecked":false,"spiceLevel":0,"calories":null,)"
              R"("prepMinutes":null,"stock":null,"pairsWith":[],"availableDays":[],"specialDate":null,"offDate":null})");
    EXPECT_EQ(stored(ModifierGroupsCompanion().set<&ModifierGroupRow::name>(LText::single(en, QStringLiteral("Size")))),
              R"({"id":1,"name":{"en":"Size"},"minSelect":0,"maxSelect":1,"sort":0})");
    EXPECT_EQ(stored(ModifierOptionsCompanion().set<&ModifierOptionRow::groupId>(1).set<&ModifierOptionRow::name>(LText::single(en, QStringLiteral("Large")))),
              R"({"id":1,"groupId":1,"name":{"en":"Large"},"priceDelta":0,"sort":0})");
    EXPECT_EQ(stored(ItemModifierGroupsCompanion().set<&ItemModifierGroupRow::itemId>(1).set<&ItemModifierGroupRow::groupId>(1)),
              R"({"itemId":1,"groupId":1,"sort":0})");
    EXPECT_EQ(stored(FloorsCompanion().set<&FloorRow::name>(QStringLiteral("Ground floor"))), R"({"id":1,"name":"Ground floor","sort":0})");
    EXPECT_EQ(stored(DiningTablesCompanion().set<&DiningTableRow::label>(QStringLiteral("T1"))),
              R"({"id":1,"label":"T1","seats":4,"sort":0,"archived":false,"posX":-1,"posY":-1,"width":110,"height":90,)"
              R"("shape":"rect","joinedTo":null,"floorId":null})");
    EXPECT_EQ(stored(FloorZonesCompanion().set<&FloorZoneRow::x>(1).set<&FloorZoneRow::y>(2).set<&FloorZoneRow::width>(3).set<&FloorZoneRow::height>(4)),
              R"({"id":1,"kind":"area","label":"","x":1,"y":2,"width":3,"height":4,"floorId":null})");
    EXPECT_EQ(stored(VisitsCompanion().set<&Visit::tableId>(1).set<&Visit::openedAt>(noon)),
              R"({"id":1,"tableId":1,"openedAt":1767268800000,"closedAt":null,"guests":null,"billRequested":false,"tip":0,)"
              R"("discountPercent":0,"discountAmount":0,"discountReason":"","rating":null,"feedback":"","movedFrom":[],"phones":[]})");
    // The id of an order is text supplied by the caller, so it is one of the required columns,
    // unlike the numbered ids that the database assigns.
    EXPECT_EQ(stored(OrdersCompanion().set<&OrderRow::id>(QStringLiteral("o1")).set<&OrderRow::visitId>(1).set<&OrderRow::tableId>(1).set<&OrderRow::createdAt>(noon)),
              R"({"id":"o1","visitId":1,"tableId":1,"createdAt":1767268800000,"note":"","source":"table","rejectReason":null,)"
              R"("deliverTo":null,"phone":"","guestNo":0,"guestName":""})");
    EXPECT_EQ(stored(line("o1")),
              R"({"id":1,"orderId":"o1","itemId":7,"name":{"en":"Tea"},"unitPrice":300,"qty":2,"modifiers":[],"note":"",)"
              R"("status":"pending","freeReason":null,"readyAt":null,"servedAt":null})");
    EXPECT_EQ(stored(PaymentsCompanion().set<&Payment::visitId>(1).set<&Payment::method>(QStringLiteral("cash")).set<&Payment::amount>(1500).set<&Payment::createdAt>(noon)),
              R"({"id":1,"visitId":1,"method":"cash","amount":1500,"createdAt":1767268800000,"staffId":null,"guestNo":null,)"
              R"("settledItems":null,"voidedAt":null,"voidReason":"","voidedBy":null})");
    EXPECT_EQ(stored(ServiceRequestsCompanion().set<&ServiceRequestRow::tableId>(1).set<&ServiceRequestRow::type>(QStringLiteral("waiter")).set<&ServiceRequestRow::createdAt>(noon)),
              R"({"id":1,"tableId":1,"visitId":null,"type":"waiter","createdAt":1767268800000,"handledAt":null,"handledBy":null,"note":""})");
    // A staff post to everyone comes from table 0, which does not exist.
    EXPECT_EQ(stored(ChatMessagesCompanion().set<&ChatMessageRow::fromTableId>(0).set<&ChatMessageRow::body>(QStringLiteral("Hi")).set<&ChatMessageRow::createdAt>(noon)),
              R"({"id":1,"fromTableId":0,"toTableId":null,"body":"Hi","createdAt":1767268800000,"deletedAt":null,"reported":false,)"
              R"("staffThread":false,"fromStaff":false,"staffId":null,"seenAt":null,"sticker":""})");
    // The line is kept as plain text, so its quotes come back escaped instead of as a nested
    // object. The item name keeps the order in which its languages were given, "mn" before "en".
    // Table 2 does not exist at this point, and the gift is accepted all the same.
    EXPECT_EQ(stored(GiftsCompanion()
                         .set<&GiftRow::id>(QStringLiteral("g1"))
                         .set<&GiftRow::fromTableId>(1)
                         .set<&GiftRow::toTableId>(2)
                         .set<&GiftRow::line>(QStringLiteral(R"({"itemId":7,"qty":1})"))
                         .set<&GiftRow::itemName>(LText({{QStringLiteral("mn"), QStringLiteral("Цай")}, {en, QStringLiteral("Tea")}}))
                         .set<&GiftRow::qty>(1)
                         .set<&GiftRow::total>(300)
                         .set<&GiftRow::status>(GiftStatus::pending)
                         .set<&GiftRow::createdAt>(noon)),
              R"({"id":"g1","fromTableId":1,"toTableId":2,"message":"","line":"{\"itemId\":7,\"qty\":1}","itemName":{"mn":"Цай","en":"Tea"},)"
              R"("optionNames":[],"qty":1,"total":300,"status":"pending","orderId":null,"createdAt":1767268800000,"respondedAt":null})");
}

TEST_F(TablesTest, ADishWrittenWholeReadsBackFieldByField)
{
    // The columns get values that differ from their defaults, so one that is left out of the write
    // or the read, or swapped with another, shows up in the comparison.
    const MenuItem dish{.categoryId = addCategory(),
                        .name = LText::single(en, QStringLiteral("Soup")),
                        .description = LText::single(en, QStringLiteral("Hot")),
                        .price = 1250,
                        .imageId = QStringLiteral("photo"),
                        .tags = {QStringLiteral("vegan")},
                        .soldOut = true,
                        .visible = false,
                        .sort = 3,
                        .modifierGroupIds = {7},
                        .allergens = {QStringLiteral("celery")},
                        .allergensChecked = true,
                        .spiceLevel = 2,
                        .calories = 310,
                        .prepMinutes = 12,
                        .stock = 5,
                        .pairsWith = {9, 4},
                        .availableDays = {1, 5},
                        .specialDate = QStringLiteral("2026-12-14"),
                        .offDate = QStringLiteral("2026-12-15")};
    MenuItem expected = dish;
    // The id slot has to be emptied, because the value set made from a whole dish would otherwise
    // carry the dish's own unset id instead of letting the database assign one.
    expected.id = insertRow(db, ItemsCompanion(dish).setAbsent<&MenuItem::id>());
    // The option groups are linked in their own table.
    expected.modifierGroupIds.clear();
    const auto read = rowWithId<MenuItem>(db, expected.id);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->toJson(), expected.toJson());
}

TEST_F(TablesTest, ConvertedAndEnumColumnsAreLeftToNotNull)
{
    const auto visit = openVisit(addTable());
    addOrder(QStringLiteral("o1"), visit, 1);
    // A missing name or status passes the check of the values and is stopped by NOT NULL in the
    // database. A missing qty, further down, does not get that far and fails with
    // InvalidDataError.
    EXPECT_TRUE(refused([&] { insertRow(db, line("o1").setAbsent<&OrderLine::name>()); }));
    EXPECT_TRUE(refused([&] { insertRow(db, line("o1").setAbsent<&OrderLine::status>()); }));
    EXPECT_THROW(insertRow(db, line("o1").setAbsent<&OrderLine::qty>()), InvalidDataError);

    const std::vector<SelectedModifier> options{{3, 12, LText::single(en, QStringLiteral("Large")), 500},
                                                {4, 20, LText::single(en, QStringLiteral("Spicy")), 0}};
    insertRow(db, line("o1").set<&OrderLine::modifiers>(options));
    // The order line just written is the first and only one, since the three attempts above left
    // no row.
    const auto read = selectRows<OrderLine>(db).at(0);
    EXPECT_EQ(read.toJson()["modifiers"], ModifiersConverter::toJson(options));
}

TEST_F(TablesTest, ForeignKeysRefuseWhatTheyDoNotFind)
{
    EXPECT_TRUE(refused([&] { addItem(99); }));
    EXPECT_TRUE(refused([&] { openVisit(99); }));
    EXPECT_TRUE(refused([&] {
        insertRow(db, PaymentsCompanion()
                          .set<&Payment::visitId>(99)
                          .set<&Payment::method>(QStringLiteral("cash"))
                          .set<&Payment::amount>(1)
                          .set<&Payment::createdAt>(noon));
    }));

    const auto category = addCategory();
    addItem(category);
    // Items do not go with their category: as long as one refers to it, the delete fails and the
    // category stays.
    EXPECT_TRUE(refused([&] { deleteRows<CategoryRow>(db, "id = ?", {category}); }));
    EXPECT_EQ(count("categories"), 1);

    const auto floor = insertRow(db, FloorsCompanion().set<&FloorRow::name>(QStringLiteral("Roof")));
    const auto table = insertRow(db, DiningTablesCompanion().set<&DiningTableRow::label>(QStringLiteral("T1")).set<&DiningTableRow::floorId>(floor));
    EXPECT_TRUE(refused([&] { deleteRows<FloorRow>(db, "id = ?", {floor}); }));
    // A present null is written to the column, which releases the floor. An absent slot would
    // leave the reference in place, and the delete below would be refused again.
    updateRows(db, DiningTablesCompanion().set<&DiningTableRow::floorId>(std::nullopt), "id = ?", {table});
    EXPECT_EQ(deleteRows<FloorRow>(db, "id = ?", {floor}), 1);
}

TEST_F(TablesTest, OneOpenVisitPerTable)
{
    const auto table = addTable();
    const auto first = openVisit(table);
    EXPECT_TRUE(refused([&] { openVisit(table); }));
    // A visit that is already closed is accepted beside the open one, because the rule covers just
    // the visits without a closing time.
    insertRow(db, VisitsCompanion().set<&Visit::tableId>(table).set<&Visit::openedAt>(noon).set<&Visit::closedAt>(noon));
    // Closing the first visit frees the table for the next. The count of 3 is made up of this
    // visit, the one inserted closed and the new one; the refused attempt adds nothing.
    updateRows(db, VisitsCompanion().set<&Visit::closedAt>(noon), "id = ?", {first});
    openVisit(table);
    EXPECT_EQ(count("visits"), 3);
}

TEST_F(TablesTest, KeysRefuseASecondRow)
{
    const auto visit = openVisit(addTable());
    addOrder(QStringLiteral("o1"), visit, 1);
    EXPECT_TRUE(refused([&] { addOrder(QStringLiteral("o1"), visit, 1); }));
    const auto item = addItem(addCategory());
    const auto group = addGroup();
    link(item, group);
    EXPECT_TRUE(refused([&] { link(item, group); }));
    // Category 1 is the one made a few lines above. A second dish may share the group, so the two
    // accepted links remain and the repeated one does not count.
    link(addItem(1), group);
    EXPECT_EQ(count("item_modifier_groups"), 2);
}

TEST_F(TablesTest, DeletesCascadeToLinesOptionsAndLinks)
{
    const auto visit = openVisit(addTable());
    addOrder(QStringLiteral("o1"), visit, 1);
    addOrder(QStringLiteral("o2"), visit, 1);
    insertRow(db, line("o1"));
    insertRow(db, line("o1"));
    insertRow(db, line("o2"));
    // Takes the two lines of o1 along and leaves the single line of o2.
    deleteRows<OrderRow>(db, "id = ?", {std::string("o1")});
    EXPECT_EQ(count("order_lines"), 1);

    const auto category = addCategory();
    const auto item = addItem(category);
    const auto other = addItem(category);
    const auto size = addGroup();
    const auto extras = addGroup();
    // An empty name is still a value and not a null, so NOT NULL accepts it.
    insertRow(db, ModifierOptionsCompanion().set<&ModifierOptionRow::groupId>(size).set<&ModifierOptionRow::name>(LText()));
    link(item, size);
    link(item, extras);
    link(other, size);
    // Two of the three links belong to this dish and go with it, leaving the one between the other
    // dish and size. The groups themselves stay, as the cascade runs from a parent to its links
    // and not on to the other parent.
    deleteRows<MenuItem>(db, "id = ?", {item});
    EXPECT_EQ(count("item_modifier_groups"), 1);
    EXPECT_EQ(count("modifier_groups"), 2);
    // Removes the option of the group and the last link, but not the dish at the other end of that
    // link.
    deleteRows<ModifierGroupRow>(db, "id = ?", {size});
    EXPECT_EQ(count("modifier_options"), 0);
    EXPECT_EQ(count("item_modifier_groups"), 0);
    EXPECT_EQ(count("items"), 1);
}

TEST_F(TablesTest, IdsOnlyGrow)
{
    const auto message = [&] {
        return insertRow(db, ChatMessagesCompanion()
                                 .set<&ChatMessageRow::fromTableId>(1)
                                 .set<&ChatMessageRow::body>(QStringLiteral("Hi"))
                                 .set<&ChatMessageRow::createdAt>(noon));
    };
    message();
    const auto newest = message();
    // The row with the highest id is deleted on purpose. Without AUTOINCREMENT SQLite would hand
    // that id out again: after messages 1 and 2, deleting 2 would make the next one 2 instead of
    // 3.
    deleteRows<ChatMessageRow>(db, "id = ?", {newest});
    EXPECT_GT(message(), newest);
}

TEST_F(TablesTest, BooleansAreCheckedToZeroOrOne)
{
    addTable();
    // Raw SQL is used because a bool in the typed values could not hold a 2.
    EXPECT_TRUE(refused([&] { db.execute("UPDATE dining_tables SET archived = 2"); }));
}

struct FlagRow {
    bool flag = false;
};

TEST_F(TablesTest, AConstraintOnABooleanKeepsItsCheck)
{
    // An extra constraint must be added to the CHECK that a boolean column brings along, not take
    // its place.
    const auto flag = column("flag", &FlagRow::flag).constraint("UNIQUE").build();
    db.execute("CREATE TABLE flags (" + flag->spec().definition() + ")");
    db.execute("INSERT INTO flags VALUES (1)");
    // Each of the two writes breaks one rule alone: the second 1 is a valid boolean but not
    // unique, and the 2 is unique but no boolean.
    EXPECT_TRUE(refused([&] { db.execute("INSERT INTO flags VALUES (1)"); }));
    EXPECT_TRUE(refused([&] { db.execute("INSERT INTO flags VALUES (2)"); }));
}

} // namespace
} // namespace ostrel::test
