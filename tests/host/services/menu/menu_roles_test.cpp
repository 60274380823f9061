// Who may change the menu: owners and managers the catalogue, every active member today's marks.
#include "core/refused_action.h"
#include "host/db/tables/settings_staff_tables.h"
#include "host/services/menu/menu_fixture.h"
#include "support/refusal.h"

namespace ostrel {
namespace {

class MenuRoles : public test::MenuFixture {
protected:
    // Inserts the row directly and returns its id for use as an actor. The role text also fills
    // name and pinHash, which these tests do not look at.
    std::int64_t staff(const char* role, bool active = true)
    {
        return test::runTask(db.run([=](Connection& c) {
            return insertRow(c, StaffCompanion()
                                    .set<&StaffRow::name>(QString::fromUtf8(role))
                                    .set<&StaffRow::pinHash>(QString::fromUtf8(role))
                                    .set<&StaffRow::role>(QString::fromUtf8(role))
                                    .set<&StaffRow::active>(active));
        }));
    }

    template <typename T>
    QString refusedFor(QCoro::Task<T> task)
    {
        // A QCoro task holds its exception until it is awaited, so the refusal surfaces in
        // runTask, inside the closure passed to refusal.
        return test::refusal<RefusedAction>([&] { test::runTask(std::move(task)); });
    }
};

TEST_F(MenuRoles, AWaiterRunsTheDayButCannotChangeTheCatalogue)
{
    // Made before any staff row exists: these calls name no actor, and the checks below expect
    // calls without one to be refused once there are staff.
    const std::int64_t mains = addCategory();
    const std::int64_t soup = addDish(mains, "Soup");
    const std::int64_t owner = staff("owner");
    const std::int64_t waiter = staff("waiter");
    const std::int64_t gone = staff("manager", false);
    const QString managers = QString::fromUtf8(MenuService::kMenuNeedsManager);
    const ImageStore photos(dir.filePath(QStringLiteral("photos")));
    // A real export, so the import in the loop is refused for its actor and not for its content.
    const Json file = test::runTask(menu.exportMenu(photos));
    const std::int64_t v = version();

    // An inactive manager is refused like a waiter, so the role counts only while the member is
    // active.
    for (const std::optional<std::int64_t> actor : {std::optional(waiter), std::optional(gone), std::optional<std::int64_t>()}) {
        const std::string who = actor ? std::to_string(*actor) : "nobody";
        // Price 99 against the stored 1000 would show up after the loop if a refused save had
        // written anything.
        MenuItem changed = dish(mains, "Soup", 99);
        changed.id = soup;
        EXPECT_EQ(refusedFor(menu.saveCategory(test::english("Drinks"), {}, actor)), managers) << who;
        EXPECT_EQ(refusedFor(menu.saveCategory(test::english("Main"), {.id = mains}, actor)), managers) << who;
        EXPECT_EQ(refusedFor(menu.deleteCategory(mains, actor)), managers) << who;
        EXPECT_EQ(refusedFor(menu.reorderCategories({mains}, actor)), managers) << who;
        EXPECT_EQ(refusedFor(menu.saveItem(changed, {}, actor)), managers) << who;
        EXPECT_EQ(refusedFor(menu.saveItem(dish(mains, "Tea"), {}, actor)), managers) << who;
        EXPECT_EQ(refusedFor(menu.deleteItem(soup, actor)), managers) << who;
        EXPECT_EQ(refusedFor(menu.reorderItems({soup}, actor)), managers) << who;
        EXPECT_EQ(refusedFor(menu.saveModifierGroup({.name = test::english("Size")}, {}, actor)), managers) << who;
        EXPECT_EQ(refusedFor(menu.importMenu(file, photos, false, actor)),
                  managers)
            << who;
    }
    // Ten calls for each of three actors leave version, price and category count as they were, so
    // a refusal leaves nothing half done.
    EXPECT_EQ(version(), v);
    EXPECT_EQ(storedDish(soup).price, 1000);
    EXPECT_EQ(rows<CategoryRow>().size(), 1u);

    test::runTask(menu.setToday(soup, DishToday::special, waiter));
    test::runTask(menu.setCategorySoldOut(mains, true, waiter));
    // The result 1 shows that marking the category sold out left the soup's own special mark in
    // place.
    EXPECT_EQ(test::runTask(menu.clearSpecials(waiter)), 1);
    const QString staffOnly = QString::fromUtf8(MenuService::kTodayNeedsStaff);
    EXPECT_EQ(refusedFor(menu.setToday(soup, DishToday::off, gone)), staffOnly);
    EXPECT_EQ(refusedFor(menu.setCategorySoldOut(mains, false)), staffOnly);

    const std::int64_t drinks = test::runTask(menu.saveCategory(test::english("Drinks"), {}, owner));
    test::runTask(menu.deleteCategory(drinks, owner));
    // With id set, the save changes the stored soup instead of adding a second dish.
    MenuItem dearer = dish(mains, "Soup", 1200);
    dearer.id = soup;
    test::runTask(menu.saveItem(dearer, {}, owner));
    EXPECT_EQ(storedDish(soup).price, 1200);
}

} // namespace
} // namespace ostrel
