/*
 * Builds the menu, promotion and floor plan services for the menu tests on the database, settings,
 * bus and activity log that SettingsFixture provides. Saving helpers go through the menu service,
 * while the row readers and setStoredStock use the tables directly, so a test can compare stored
 * rows with what the service reports. Coroutines are run to their end by runTask, so the helpers
 * return plain values.
 */
#pragma once

#include "host/db/database.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/menu_tables.h"
#include "host/db/tables/option_tables.h"
#include "host/services/host_event_bus.h"
#include "host/services/menu/floor_plan_service.h"
#include "host/services/menu/menu_service.h"
#include "host/services/menu/promotion_service.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/settings_service.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTime>

#include "host/services/staff/settings_fixture.h"
#include "support/run_task.h"

namespace ostrel::test {

inline QDateTime at(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

inline LText english(const char* text)
{
    return LText::single(QStringLiteral("en"), QString::fromUtf8(text));
}

// A menu service over a fresh database, with a clock the test moves.
class MenuFixture : public test::SettingsFixture {
protected:
    // Declared ahead of the services because members are built in order and both clock lambdas
    // read it through this. Assigning it moves time for menu and promotions together.
    QDateTime now = at(2026, 5, 4, 12, 0);
    FloorPlanService floorPlan{db, settings, activity};
    PromotionService promotions{settings, bus, activity, [this] { return now; }};
    MenuService menu{db, settings, floorPlan, activity, promotions, [this] { return now; }};

    [[nodiscard]] std::int64_t version() { return runTask(settings.menuVersion()); }

    // Today's entries, oldest first, as "action: details".
    [[nodiscard]] QStringList entries()
    {
        // Reads the wall clock's day, so moving now does not change which entries come back.
        QStringList out;
        for (const auto& e : runTask(activity.day(QDateTime::currentDateTime())))
            out.prepend(e.action + QStringLiteral(": ") + e.details);
        return out;
    }

    std::int64_t addCategory(const char* name = "Mains")
    {
        return runTask(menu.saveCategory(english(name)));
    }

    [[nodiscard]] static MenuItem dish(std::int64_t categoryId, const char* name, std::int64_t price = 1000)
    {
        MenuItem d;
        d.categoryId = categoryId;
        d.name = english(name);
        d.price = price;
        return d;
    }

    // A stock of nullopt leaves the dish uncounted; 0 is a count with nothing left, and such a
    // dish is stored as sold out.
    std::int64_t addDish(std::int64_t categoryId, const char* name, std::optional<std::int64_t> stock = std::nullopt)
    {
        MenuItem d = dish(categoryId, name);
        d.stock = stock;
        return runTask(menu.saveItem(d));
    }

    template <typename Row>
    [[nodiscard]] std::vector<Row> rows(std::string clause = "ORDER BY id")
    {
        return runTask(db.run([clause](Connection& c) { return selectRows<Row>(c, clause); }));
    }

    [[nodiscard]] MenuItem storedDish(std::int64_t id)
    {
        // An unknown id fails the test but still returns a default MenuItem, since front() on an
        // empty vector is undefined.
        auto found = runTask(db.run([id](Connection& c) { return selectRows<MenuItem>(c, "WHERE id = ?", {id}); }));
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? MenuItem{} : found.front();
    }

    // Stock changed the way order intake changes it, behind the editor's back.
    void setStoredStock(std::int64_t id, std::optional<std::int64_t> stock)
    {
        runTask(db.run([id, stock](Connection& c) {
            updateRows(c, ItemsCompanion().set<&MenuItem::stock>(stock), "id = ?", {id});
        }));
    }
};

} // namespace ostrel::test
