#include "host/db/tables/settings_staff_tables.h"
#include "host/services/menu/sample_menu.h"

#include "host/services/menu/menu_fixture.h"

#include <QFile>
#include <QImage>

#include <map>
#include <stdexcept>

namespace ostrel::test {
namespace {

// Sets just the code and the decimals; the other settings keep their defaults.
RestaurantSettings inCurrency(const char* code, int decimals)
{
    RestaurantSettings settings;
    settings.currencyCode = QString::fromLatin1(code);
    settings.currencyDecimals = decimals;
    return settings;
}

TEST(SamplePrice, ConvertsTugrikToMenuPricesOfTheCurrency)
{
    struct Case {
        const char* code;
        int decimals;
        std::int64_t tugrik;
        std::int64_t expected;
    };
    // Expected prices are in the currency's smallest unit: 18000 tugrik gives 550 at two decimals,
    // which is 5.50 dollars. The dollar results fall on steps of 50, so 2000 and 2500 both give
    // 50. The unknown code XYZ is priced like dollars with two decimals, but keeps the tugrik
    // amount with none.
    const Case cases[] = {
        {"USD", 2, 18000, 550}, {"USD", 2, 4500, 150},   {"USD", 2, 2500, 50},   {"USD", 2, 2000, 50},
        {"USD", 2, 45000, 1300}, {"USD", 2, 4000, 100},  {"USD", 2, 1500, 50},   {"EUR", 2, 18000, 500},
        {"EUR", 2, 45000, 1200}, {"KRW", 0, 18000, 7200}, {"KRW", 0, 2000, 800}, {"KRW", 0, 4500, 1800},
        {"JPY", 0, 18000, 780},  {"JPY", 0, 2500, 110},  {"JPY", 0, 2000, 87},   {"XYZ", 2, 18000, 550},
        {"XYZ", 0, 18000, 18000}, {"MNT", 0, 18000, 18000}, {"USD", 2, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(samplePrice(c.tugrik, inCurrency(c.code, c.decimals)), c.expected) << c.code << " " << c.tugrik;
    }
}

TEST(SampleMenu, EveryPhotoKeyHasABundledPicture)
{
    int photos = 0;
    for (const SampleDish& dish : sampleDishes()) {
        if (!dish.photoKey)
            continue;
        ++photos;
        QFile asset(QStringLiteral(":/menu_samples/") + *dish.photoKey + QStringLiteral(".jpg"));
        // An assertion, not an expectation, because the next line reads from the opened file.
        ASSERT_TRUE(asset.open(QIODevice::ReadOnly)) << dish.photoKey->toStdString();
        // Decoding with the format fixed to JPEG also catches a damaged picture or another format
        // under a .jpg name.
        EXPECT_FALSE(QImage::fromData(asset.readAll(), "JPEG").isNull()) << dish.photoKey->toStdString();
    }
    // 24 dishes and 23 photos leave one dish without a key; the tests below rely on the same
    // counts.
    EXPECT_EQ(sampleDishes().size(), 24u);
    EXPECT_EQ(photos, 23);
}

class SampleMenuTest : public MenuFixture {
protected:
    // Starts empty in each test, since GoogleTest builds a new fixture object for each one.
    std::vector<QString> asked;
    // Gives "photo-" and the key, and records what was asked.
    SamplePhotoSource photos = [this](QString key) -> QCoro::Task<std::optional<QString>> {
        // The key is a by-value parameter, so the coroutine frame owns it. The captured pointer is
        // reached through the lambda object, which must therefore outlive the task.
        asked.push_back(key);
        co_return QStringLiteral("photo-") + key;
    };
    // Leaves the dishes without pictures, so that a later run has photos to fill in.
    SamplePhotoSource noPhotos = [](QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };

    // Must run before the samples are added, because the prices are converted at that moment.
    void useDollars()
    {
        RestaurantSettings restaurant = inCurrency("USD", 2);
        restaurant.currencySymbol = QStringLiteral("$");
        runTask(settings.saveRestaurant(restaurant));
    }

    // If two rows share an English name, emplace keeps the first and drops the other, so a
    // duplicate shows up as a smaller map or not at all; tests that must exclude duplicates count
    // the rows.
    [[nodiscard]] std::map<QString, MenuItem> dishesByEnglishName()
    {
        std::map<QString, MenuItem> out;
        for (MenuItem& row : rows<MenuItem>())
            out.emplace(row.name.of(QStringLiteral("en")), std::move(row));
        return out;
    }

    [[nodiscard]] std::optional<QString> storedVersion()
    {
        return runTask(settings.getValue(QStringLiteral("sampleMenuVersion")));
    }

    // The first `count` sample dishes, added as a restaurant would have them.
    void addFirstSamples(int count)
    {
        const std::int64_t category = addCategory("Food");
        for (int k = 0; k < count; ++k) {
            MenuItem d = dish(category, "");
            // Just the name comes from the sample, so an upgrade can recognise these dishes by
            // nothing else.
            d.name = sampleDishes()[k].name;
            runTask(menu.saveItem(d));
        }
    }
};

TEST_F(SampleMenuTest, AddsTheWholeSampleMenuInTheRestaurantsCurrency)
{
    useDollars();
    // Read after the currency is saved, so that the difference below covers the adding alone.
    const std::int64_t before = version();
    EXPECT_EQ(runTask(menu.addSampleDishes(photos)), 24);

    const auto categories = rows<CategoryRow>("ORDER BY sort");
    ASSERT_EQ(categories.size(), 6u);
    EXPECT_EQ(categories.front().name.of(QStringLiteral("mn")), QStringLiteral("Үндсэн хоол"));
    EXPECT_EQ(categories.back().name.of(QStringLiteral("en")), QStringLiteral("Drinks"));
    const auto options = rows<ModifierOptionRow>("ORDER BY group_id, sort");
    ASSERT_EQ(options.size(), 5u);
    EXPECT_EQ(options[1].priceDelta, 100);
    EXPECT_EQ(options[2].priceDelta, 50);

    auto dishes = dishesByEnglishName();
    ASSERT_EQ(dishes.size(), 24u);
    const MenuItem& tsuivan = dishes.at(QStringLiteral("Tsuivan"));
    EXPECT_EQ(tsuivan.price, 550);
    EXPECT_EQ(tsuivan.categoryId, categories.front().id);
    EXPECT_EQ(tsuivan.imageId, QStringLiteral("photo-tsuivan"));
    EXPECT_EQ(tsuivan.tags, QStringList{QStringLiteral("bestseller")});
    EXPECT_EQ(tsuivan.allergens, QStringList({QStringLiteral("gluten"), QStringLiteral("egg")}));
    // The sample fills in allergens but leaves them unconfirmed.
    EXPECT_FALSE(tsuivan.allergensChecked);
    EXPECT_EQ(tsuivan.prepMinutes, 20);
    EXPECT_EQ(tsuivan.description.of(QStringLiteral("en")), QStringLiteral("Hand-made noodles stir-fried with beef and vegetables"));
    EXPECT_EQ(dishes.at(QStringLiteral("Spicy soup")).spiceLevel, 3);
    EXPECT_EQ(dishes.at(QStringLiteral("Milk tea")).imageId, std::nullopt);
    // The source is not asked about Milk tea, which has no photo key: 24 - 1 = 23.
    EXPECT_EQ(asked.size(), 23u);
    EXPECT_EQ(rows<ItemModifierGroupRow>("WHERE item_id = " + std::to_string(tsuivan.id)).size(), 2u);

    EXPECT_EQ(version(), before + 6 + 2 + 24);
    EXPECT_EQ(entries().back(), QStringLiteral("sample_dishes: 24"));
}

TEST_F(SampleMenuTest, ASecondRunAddsNothingButGivesMissingPhotos)
{
    ASSERT_EQ(runTask(menu.addSampleDishes(noPhotos)), 24);
    // The second run fills in photos but adds no dish, so the log must stay as it is here.
    const QStringList logged = entries();
    EXPECT_EQ(runTask(menu.addSampleDishes(photos)), 0);
    EXPECT_EQ(entries(), logged);
    EXPECT_EQ(rows<MenuItem>().size(), 24u);
    const auto dishes = dishesByEnglishName();
    EXPECT_EQ(dishes.at(QStringLiteral("Buuz")).imageId, QStringLiteral("photo-buuz"));
    EXPECT_EQ(dishes.at(QStringLiteral("Milk tea")).imageId, std::nullopt);
    EXPECT_EQ(rows<CategoryRow>().size(), 6u);
}

TEST_F(SampleMenuTest, MatchesTheRestaurantsOwnNamesAndReaddsRenamedDishes)
{
    // Names match regardless of case and outer spaces: this category serves as the sample's main
    // dishes, which keeps the total at 6.
    const std::int64_t ownMains = addCategory("  main DISHES ");
    MenuItem renamed = dish(ownMains, "Our tsuivan", 12345);
    runTask(menu.saveItem(renamed));
    MenuItem buuz = dish(ownMains, " BUUZ ", 999);
    buuz.imageId = QStringLiteral("own-photo");
    runTask(menu.saveItem(buuz));

    // BUUZ counts as present, so 24 - 1 = 23 are added. "Our tsuivan" matches no sample name, so
    // Tsuivan is added beside it.
    EXPECT_EQ(runTask(menu.addSampleDishes(photos)), 23);
    const auto dishes = dishesByEnglishName();
    EXPECT_EQ(dishes.at(QStringLiteral("Tsuivan")).categoryId, ownMains);
    EXPECT_EQ(dishes.at(QStringLiteral("Our tsuivan")).price, 12345);
    EXPECT_EQ(dishes.at(QStringLiteral(" BUUZ ")).imageId, QStringLiteral("own-photo"));
    EXPECT_EQ(dishes.count(QStringLiteral("Buuz")), 0u);
    EXPECT_EQ(rows<CategoryRow>().size(), 6u);
}

TEST_F(SampleMenuTest, UpgradeCompletesOnlyMenusBuiltFromTheSample)
{
    struct Case {
        int held;
        std::size_t dishesAfter;
    };
    // Five held dishes are too few for the menu to count as built from the sample; six are enough,
    // and the missing 24 - 6 = 18 are added. Five must come first, because the log is not cleared
    // between the cases and would still contain the 18.
    for (const Case c : {Case{5, 5}, Case{6, 24}}) {
        SCOPED_TRACE(c.held);
        // The version has to go too, or the second case's upgrade would do nothing.
        runTask(db.run([](Connection& connection) {
            deleteRows<MenuItem>(connection);
            deleteRows<CategoryRow>(connection);
            deleteRows<SettingRow>(connection, "key = 'sampleMenuVersion'");
        }));
        addFirstSamples(c.held);
        runTask(menu.upgradeSampleMenu(photos));
        EXPECT_EQ(rows<MenuItem>().size(), c.dishesAfter);
        EXPECT_EQ(entries().contains(QStringLiteral("sample_dishes: 18")), c.held == 6);
        // Stored even when the menu was left alone, so the decision is taken once.
        EXPECT_EQ(storedVersion(), QStringLiteral("2"));
    }
}

TEST_F(SampleMenuTest, UpgradeKeepsTheRestaurantsChangesAndRunsOnce)
{
    ASSERT_EQ(runTask(menu.addSampleDishes(noPhotos)), 24);
    auto dishes = dishesByEnglishName();
    const MenuItem tsuivan = dishes.at(QStringLiteral("Tsuivan"));
    MenuItem changed = dish(tsuivan.categoryId, "Tsuivan", 19900);
    // With the existing id, saving changes the stored dish instead of adding another.
    changed.id = tsuivan.id;
    changed.description = english("House style");
    changed.stock = 7;
    runTask(menu.saveItem(changed));
    runTask(menu.deleteItem(dishes.at(QStringLiteral("Cola")).id));

    runTask(menu.upgradeSampleMenu(photos));
    dishes = dishesByEnglishName();
    const MenuItem& kept = dishes.at(QStringLiteral("Tsuivan"));
    EXPECT_EQ(kept.price, 19900);
    EXPECT_EQ(kept.description, english("House style"));
    EXPECT_EQ(kept.stock, 7);
    EXPECT_EQ(kept.imageId, QStringLiteral("photo-tsuivan"));
    EXPECT_EQ(dishes.at(QStringLiteral("Cola")).imageId, QStringLiteral("photo-cola"));
    // Cola, deleted before the upgrade, is the one dish added; photos given to existing dishes are
    // not counted.
    EXPECT_EQ(entries().back(), QStringLiteral("sample_dishes: 1"));

    runTask(menu.deleteItem(dishes.at(QStringLiteral("Water")).id));
    // Cleared so that an empty list proves the second upgrade asked for no photo. Water, deleted
    // after the first upgrade, therefore stays deleted.
    asked.clear();
    runTask(menu.upgradeSampleMenu(photos));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(dishesByEnglishName().count(QStringLiteral("Water")), 0u);
}

TEST_F(SampleMenuTest, AFailedUpgradeRunsAgainAtTheNextStart)
{
    addFirstSamples(6);
    const SamplePhotoSource failing = [](QString) -> QCoro::Task<std::optional<QString>> {
        throw std::runtime_error("disk gone");
        // Never reached, but co_return makes the lambda a coroutine, so the exception travels
        // through the task to whoever awaits it.
        co_return std::nullopt;
    };
    EXPECT_THROW(runTask(menu.upgradeSampleMenu(failing)), std::runtime_error);
    EXPECT_EQ(storedVersion(), std::nullopt);
    runTask(menu.upgradeSampleMenu(photos));
    // Exactly 24 rows show that the failed attempt left no duplicates behind.
    EXPECT_EQ(rows<MenuItem>().size(), 24u);
    EXPECT_EQ(storedVersion(), QStringLiteral("2"));
}

TEST(BundledSamplePhotos, StoresTheBundledPictureByKey)
{
    QTemporaryDir dir;
    const ImageStore store = runTask(ImageStore::open(dir.filePath(QStringLiteral("images"))));
    const SamplePhotoSource source = bundledSamplePhotos(store);
    const std::optional<QString> id = runTask(source(QStringLiteral("buuz")));
    ASSERT_TRUE(id);
    EXPECT_TRUE(ImageStore::isValidId(*id));
    EXPECT_TRUE(QFile::exists(store.file(*id)));
    // A key without a bundled picture gives no id rather than an error.
    EXPECT_EQ(runTask(source(QStringLiteral("milk_tea"))), std::nullopt);
}

} // namespace
} // namespace ostrel::test
