/*
 * Builds one restaurant per process, with its database in a temporary folder, for benchmarks that
 * need a menu of realistic size. The constructor fills it in a fixed order: option groups, whose
 * ids the dishes need, then each category with its dishes, then the tables and the promotions.
 * Menu and promotions go through the services' own save calls, each run to its end before the
 * next, while the tables are inserted as rows. The first call of restaurant() does all this and
 * later calls share the result, so changes made by one benchmark remain for the next.
 */
#pragma once

// A host's services over a large restaurant's menu: 20 categories of 15 dishes, 40 option
// groups of 4 options, 60 placed tables and 3 running promotions. A quarter of the
// categories serve from 11:00 to 23:00; every third dish counts 20 portions.

#include "host/db/database.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/floor_tables.h"
#include "host/services/host_event_bus.h"
#include "host/services/menu/floor_plan_service.h"
#include "host/services/menu/menu_service.h"
#include "host/services/menu/promotion_service.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/settings_service.h"

#include <QTemporaryDir>

#include <memory>

#include "support/run_task.h"

namespace ostrel::bench {

constexpr int kCategories = 20;
// Times the categories, this gives 300 dishes, numbered 0 to 299 below.
constexpr int kDishesPerCategory = 15;
constexpr int kGroups = 40;
constexpr int kOptionsPerGroup = 4;
constexpr int kGroupsPerDish = 2;
constexpr int kTables = 60;
constexpr int kTablesPerRow = 10;
// Measured from one table's corner to the next, so tables of size 60 stand 30 apart.
constexpr int kTableSpacing = 90;
constexpr int kTableSize = 60;
constexpr int kPromotions = 3;

// Both parameters have the same type, so swapped arguments would compile and exchange the
// languages.
inline LText twoLanguages(const QString& english, const QString& mongolian)
{
    return LText({{QStringLiteral("en"), english}, {QStringLiteral("mn"), mongolian}});
}

// The services of a host over a menu of the benchmark's size.
struct Restaurant {
    // The order of the members matters: each is constructed from those above it, and destruction
    // runs backwards, so the database closes before its folder is removed.
    QTemporaryDir dir;
    AppDatabase db{dir.filePath(QString::fromLatin1(AppDatabase::kFileName))};
    HostEventBus bus;
    ActivityLog activity{db};
    SettingsService settings{db, bus, activity};
    FloorPlanService floorPlan{db, settings, activity};
    PromotionService promotions{settings, bus, activity};
    MenuService menu{db, settings, floorPlan, activity, promotions};

    Restaurant()
    {
        // Holds the ids as the service returns them, so the dishes need not assume any numbering.
        std::vector<std::int64_t> groups;
        for (int g = 0; g < kGroups; ++g) {
            ModifierGroup group{.name = twoLanguages(QStringLiteral("Choice %1").arg(g), QStringLiteral("Сонголт %1").arg(g))};
            for (int o = 0; o < kOptionsPerGroup; ++o)
                group.options.push_back({.name = twoLanguages(QStringLiteral("Option %1").arg(o), QStringLiteral("Нэмэлт %1").arg(o)),
                                         .priceDelta = 100 * o});
            groups.push_back(test::runTask(menu.saveModifierGroup(group, {.bump = false, .log = false})));
        }
        for (int c = 0; c < kCategories; ++c) {
            // Times are minutes after midnight: 660 is 11:00 and 1380 is 23:00. Categories 0, 4,
            // 8, 12 and 16 get them; the rest have no limits.
            const std::int64_t category = test::runTask(menu.saveCategory(
                twoLanguages(QStringLiteral("Category %1").arg(c), QStringLiteral("Ангилал %1").arg(c)),
                {.availableFrom = c % 4 == 0 ? std::optional(660) : std::nullopt,
                 .availableTo = c % 4 == 0 ? std::optional(1380) : std::nullopt,
                 .bump = false,
                 .log = false}));
            for (int d = 0; d < kDishesPerCategory; ++d) {
                // Numbers the dishes across categories. Dish 3 of category 2 is 33: price 9000 +
                // 250 * 13 = 12250, spice level 1, a stock of 20, and an image id of 40 hex digits
                // ending in 21. The pairing assumes that a new database numbers dishes from 1:
                // dish 33 has id 34 and pairs with 35, and the last one wraps round to 1.
                const int n = c * kDishesPerCategory + d;
                MenuItem dish{.categoryId = category,
                              .name = twoLanguages(QStringLiteral("Dish %1").arg(n), QStringLiteral("Хоол %1").arg(n)),
                              .description = twoLanguages(QStringLiteral("Slow-cooked with herbs and a side of rice"),
                                                          QStringLiteral("Ногоотой удаан чанасан, будаатай")),
                              .price = 9000 + 250 * (n % 20),
                              .imageId = QStringLiteral("%1").arg(n, 40, 16, QLatin1Char('0')),
                              .tags = {QStringLiteral("popular")},
                              .allergens = {QStringLiteral("gluten"), QStringLiteral("dairy")},
                              .spiceLevel = n % 4,
                              .stock = n % 3 == 0 ? std::optional<std::int64_t>(20) : std::nullopt,
                              .pairsWith = {(n + 1) % (kCategories * kDishesPerCategory) + 1}};
                // Neighbouring dishes share a group: dish 33 takes groups 33 and 34, and dish 39
                // takes 39 and 0.
                for (int k = 0; k < kGroupsPerDish; ++k)
                    dish.modifierGroupIds.push_back(groups[(n + k) % kGroups]);
                test::runTask(menu.saveItem(dish, {.bump = false, .log = false}));
            }
        }
        test::runTask(db.run([](Connection& c) {
            // One transaction, so the 60 inserts are committed together.
            c.transaction([&] {
                // Ten tables to a row: t = 23 becomes T24 in column 3 of row 2, at x 270 and y
                // 180.
                for (int t = 0; t < kTables; ++t) {
                    insertRow(c, DiningTablesCompanion()
                                     .set<&DiningTableRow::label>(QStringLiteral("T%1").arg(t + 1))
                                     .set<&DiningTableRow::sort>(t)
                                     .set<&DiningTableRow::posX>(t % kTablesPerRow * kTableSpacing)
                                     .set<&DiningTableRow::posY>(t / kTablesPerRow * kTableSpacing)
                                     .set<&DiningTableRow::width>(kTableSize)
                                     .set<&DiningTableRow::height>(kTableSize)
                                     .set<&DiningTableRow::shape>(QStringLiteral("round")));
                }
            });
        }));
        // Takes 10, 11 and 12 percent off the categories with ids 1 to 3. This assumes ids that
        // count from 1, and the categories have to be saved before.
        for (int p = 0; p < kPromotions; ++p) {
            Promotion promotion;
            promotion.id = QStringLiteral("promo-%1").arg(p);
            promotion.name = twoLanguages(QStringLiteral("Happy hour %1").arg(p), QStringLiteral("Хямдрал %1").arg(p));
            promotion.percentOff = 10 + p;
            promotion.categoryIds = {p + 1};
            test::runTask(promotions.save(promotion));
        }
    }
};

// Made at the first benchmark and dropped in main while the application object still lives.
inline std::unique_ptr<Restaurant> shared;

// The first call waits for more than 360 saves, so it belongs outside any timed stretch. A pointer
// is used, not a static object inside the function, so that main can destroy the restaurant early.
inline Restaurant& restaurant()
{
    if (!shared)
        shared = std::make_unique<Restaurant>();
    return *shared;
}

} // namespace ostrel::bench
