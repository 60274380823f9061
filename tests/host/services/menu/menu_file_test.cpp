#include "core/refused_action.h"
#include "host/services/menu/menu_file.h"

#include "host/services/menu/menu_fixture.h"
#include "support/refusal.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>

namespace ostrel::test {
namespace {

QByteArray picture(const char* format, QColor colour = Qt::darkRed, int width = 64, int height = 48)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

std::string base64(const QByteArray& bytes)
{
    return bytes.toBase64().toStdString();
}

// The Downloads folder lives in a temporary home.
class MenuFileTest : public MenuFixture {
protected:
    QByteArray homeBefore = qgetenv("HOME");
    QByteArray configBefore = qgetenv("XDG_CONFIG_HOME");
    ImageStore photos = runTask(ImageStore::open(dir.filePath(QStringLiteral("images"))));
    ImageStore otherPhotos = runTask(ImageStore::open(dir.filePath(QStringLiteral("other-images"))));

    void SetUp() override
    {
        qputenv("HOME", dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral(".config")).toUtf8());
    }
    void TearDown() override
    {
        qputenv("HOME", homeBefore);
        qputenv("XDG_CONFIG_HOME", configBefore);
    }

    [[nodiscard]] int storedPhotos(const ImageStore& store) const
    {
        return static_cast<int>(QDir(store.folder()).entryList(QDir::Files).size());
    }

    [[nodiscard]] static Json menuFile(Json categories, Json items, Json groups = Json::array())
    {
        Json content = {{"format", "dorvane-menu"}, {"version", 1}};
        content["categories"] = std::move(categories);
        content["modifierGroups"] = std::move(groups);
        content["items"] = std::move(items);
        return content;
    }

    // Two categories, an option group and three dishes, two of them with one photo and one
    // with a photo the store no longer has.
    void buildMenu()
    {
        const std::int64_t mains = addCategory("Mains");
        const std::int64_t drinks =
            runTask(menu.saveCategory(english("Drinks"), {.visible = false, .availableFrom = 600, .availableTo = 120,
                                                          .availableDays = {5, 6}}));
        ModifierGroup size{.name = english("Size"), .minSelect = 1, .maxSelect = 1};
        size.options = {{.name = english("Small")}, {.name = english("Large"), .priceDelta = 250}};
        const std::int64_t sizeId = runTask(menu.saveModifierGroup(size));
        const QString photo = runTask(photos.add(picture("png", Qt::darkGreen, 300, 200)));

        MenuItem stew = dish(mains, "Stew", 1450);
        stew.description = english("Slow cooked");
        stew.imageId = photo;
        stew.tags = {QStringLiteral("chefs_pick")};
        stew.modifierGroupIds = {sizeId};
        stew.allergens = {QStringLiteral("celery")};
        stew.allergensChecked = true;
        stew.spiceLevel = 2;
        stew.calories = 640;
        stew.prepMinutes = 25;
        stew.stock = 8;
        stew.availableDays = {1, 2, 3};
        stew.specialDate = runTask(menu.snapshot()).today;
        stew.id = runTask(menu.saveItem(stew));
        MenuItem bread = dish(mains, "Bread", 300);
        bread.imageId = photo;
        bread.pairsWith = {stew.id};
        runTask(menu.saveItem(bread));
        MenuItem tea = dish(drinks, "Tea", 200);
        tea.imageId = QStringLiteral("0000000000000000000000000000000000000000");
        tea.visible = false;
        runTask(menu.saveItem(tea));
    }
};

TEST_F(MenuFileTest, ExportThenImportRoundTripsTheMenuWithItsPhotos)
{
    buildMenu();
    const MenuSnapshot before = runTask(menu.snapshot());
    const Json content = runTask(menu.exportMenu(photos));

    std::vector<std::string> keys;
    for (const auto& [key, value] : content.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"format", "version", "exportedAt", "restaurant", "categories",
                                              "modifierGroups", "items", "photos"}));
    EXPECT_EQ(content["format"], "dorvane-menu");
    EXPECT_EQ(content["exportedAt"], "2026-05-04T12:00:00.000");
    EXPECT_EQ(content["restaurant"], "Restaurant");
    ASSERT_EQ(content["photos"].size(), 1u);
    EXPECT_EQ(content["items"][2]["imageId"], "0000000000000000000000000000000000000000");
    EXPECT_EQ(entries().back(), QStringLiteral("menu_exported: 3"));

    // The file is written a photo at a time, to the same content and the size foretold.
    const MenuFileExport prepared = runTask(menu.prepareMenuFile(photos));
    const qint64 foretold = prepared.bytes;
    const QString saved = runTask(saveMenuFile(prepared, photos, downloadsDirectory(), now));
    EXPECT_EQ(saved, QDir(dir.path()).filePath(QStringLiteral("Downloads/menu-2026-05-04-1200.ostrel.json")));
    ASSERT_EQ(runTask(listMenuFiles()), std::vector<QString>{saved});
    QFile written(saved);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.size(), foretold);
    EXPECT_EQ(parseJson(written.readAll().toStdString()), content);

    const std::int64_t v = version();
    EXPECT_EQ(runTask(menu.importMenuFile(saved, otherPhotos, true)), 3);
    EXPECT_EQ(version(), v + 1);
    EXPECT_EQ(entries().back(), QStringLiteral("menu_imported: 3"));

    const MenuSnapshot after = runTask(menu.snapshot());
    ASSERT_EQ(after.categories.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        MenuCategory expected = before.categories[k];
        expected.id = after.categories[k].id;
        expected.sort = after.categories[k].sort;
        EXPECT_EQ(after.categories[k], expected);
    }
    ASSERT_EQ(after.modifierGroups.size(), 1u);
    EXPECT_EQ(after.modifierGroups[0].options.size(), 2u);
    EXPECT_EQ(after.modifierGroups[0].options[1].priceDelta, 250);

    ASSERT_EQ(after.items.size(), 3u);
    const MenuItem& stew = after.items[0];
    MenuItem expected = before.items[0];
    expected.id = stew.id;
    expected.categoryId = after.categories[0].id;
    expected.imageId = stew.imageId;
    expected.sort = stew.sort;
    expected.modifierGroupIds = {after.modifierGroups[0].id};
    expected.specialDate = std::nullopt;
    EXPECT_EQ(stew, expected);
    EXPECT_EQ(after.items[1].pairsWith, std::vector<std::int64_t>{stew.id});
    EXPECT_EQ(after.items[1].imageId, stew.imageId);
    EXPECT_EQ(after.items[2].imageId, std::nullopt);
    EXPECT_FALSE(after.items[2].visible);

    ASSERT_TRUE(stew.imageId);
    const QImage stored(otherPhotos.file(*stew.imageId));
    EXPECT_EQ(stored.size(), QSize(300, 200));
    EXPECT_EQ(storedPhotos(otherPhotos), 1);
}

TEST_F(MenuFileTest, AddingNeverMergesAndKeepsTheCurrentMenuFirst)
{
    buildMenu();
    const Json content = runTask(menu.exportMenu(photos));
    EXPECT_EQ(runTask(menu.importMenu(content, photos, false)), 3);
    EXPECT_EQ(runTask(menu.importMenu(content, photos, false)), 3);
    const MenuSnapshot after = runTask(menu.snapshot());
    EXPECT_EQ(after.categories.size(), 6u);
    EXPECT_EQ(after.modifierGroups.size(), 3u);
    ASSERT_EQ(after.items.size(), 9u);
    EXPECT_EQ(after.categories[2].name, english("Mains"));
    EXPECT_EQ(after.items[3].name, english("Stew"));
    EXPECT_GT(after.items[3].sort, after.items[2].sort);
    EXPECT_EQ(after.items[4].pairsWith, std::vector<std::int64_t>{after.items[3].id});
}

TEST_F(MenuFileTest, ImportFollowsTheFileNotTheHost)
{
    const std::int64_t hostCategory = addCategory("Host");
    struct Case {
        const char* what;
        Json content;
        bool replace;
        std::int64_t count;
        std::size_t dishesAfter;
    };
    const Json formatOnly = {{"format", "dorvane-menu"}};
    const Json categories = Json::array({{{"id", 7}, {"name", {{"en", "Food"}}}}});
    Json versionTwo = menuFile(categories, Json::array({{{"id", 1}, {"categoryId", 7}, {"price", 5}}}));
    versionTwo["version"] = 2;
    const Json strays = menuFile(
        categories, Json::array({{{"id", 1}, {"categoryId", hostCategory}, {"price", 5}},
                                 {{"id", 2}, {"categoryId", 7}, {"price", 5}, {"pairsWith", {1, 2}}, {"modifierGroupIds", {40}},
                                  {"stock", 0}, {"soldOut", false}, {"imageId", "lost"}}}));
    const std::vector<Case> cases{
        {"format word alone", formatOnly, false, 0, 0},
        {"version 2", versionTwo, false, 1, 1},
        {"unknown category, pairing and group", strays, false, 1, 2},
        {"format word alone, replacing", formatOnly, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int64_t v = version();
        EXPECT_EQ(runTask(menu.importMenu(c.content, photos, c.replace)), c.count);
        EXPECT_EQ(version(), v + 1);
        EXPECT_EQ(entries().back(), QStringLiteral("menu_imported: ") + QString::number(c.count));
        EXPECT_EQ(rows<MenuItem>().size(), c.dishesAfter);
    }
    EXPECT_TRUE(rows<CategoryRow>().empty());

    runTask(menu.importMenu(strays, photos, false));
    const auto imported = rows<MenuItem>();
    ASSERT_EQ(imported.size(), 1u);
    EXPECT_EQ(imported[0].pairsWith, std::vector<std::int64_t>{imported[0].id});
    EXPECT_TRUE(imported[0].soldOut);
    EXPECT_EQ(imported[0].imageId, std::nullopt);
    EXPECT_TRUE(rows<ItemModifierGroupRow>("").empty());
}

TEST_F(MenuFileTest, EarlierProductsFilesAreListedAndRead)
{
    const QString downloads = downloadsDirectory();
    QDir().mkpath(downloads);
    const Json earlier = menuFile(Json::array({{{"id", 3}, {"name", {{"en", "Mains"}}}}}),
                                  Json::array({{{"id", 9}, {"categoryId", 3}, {"price", 900}, {"allergens", {"shellfish"}}, {"imageId", "p1"}}}));
    Json withPhoto = earlier;
    withPhoto["photos"] = {{"p1", base64(picture("jpeg"))}};
    const QString older = QDir(downloads).filePath(QStringLiteral("menu-2024-01-01-0900.dorvane.json"));
    const QString newer = QDir(downloads).filePath(QStringLiteral("menu-2025-01-01-0900.ostrel.json"));
    for (const QString& path : {older, newer, QDir(downloads).filePath(QStringLiteral("notes.json"))}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(dumpJson(withPhoto)));
    }
    QFile aged(older);
    ASSERT_TRUE(aged.open(QIODevice::Append));
    ASSERT_TRUE(aged.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
    aged.close();
    EXPECT_EQ(runTask(listMenuFiles()), (std::vector<QString>{newer, older}));

    EXPECT_EQ(runTask(menu.importMenuFile(older, photos, false)), 1);
    const MenuItem dish = rows<MenuItem>().front();
    EXPECT_EQ(dish.allergens, QStringList({QStringLiteral("crustaceans"), QStringLiteral("molluscs")}));
    ASSERT_TRUE(dish.imageId);
    EXPECT_TRUE(QFile::exists(photos.file(*dish.imageId)));
}

TEST_F(MenuFileTest, ARefusedImportChangesNothing)
{
    buildMenu();
    const Json good = runTask(menu.exportMenu(photos));
    const std::int64_t v = version();
    const QStringList logged = entries();
    const int photosBefore = storedPhotos(photos);
    const QString notAMenu = QString::fromLatin1(kNotAMenuFileText);

    const auto withPhotos = [&](Json photoEntries) {
        Json content = good;
        content["photos"] = std::move(photoEntries);
        content["photos"]["fine"] = base64(picture("jpeg", Qt::blue));
        return content;
    };
    const auto changed = [&](const char* key, Json value) {
        Json content = withPhotos(Json::object());
        content[key] = std::move(value);
        return content;
    };
    struct Case {
        const char* what;
        Json content;
        QString message;
    };
    const std::vector<Case> cases{
        {"wrong format word", changed("format", "other-menu"), notAMenu},
        {"no format word", Json{{"items", Json::array()}}, notAMenu},
        {"not an object", Json::array({good}), notAMenu},
        {"categories not a list", changed("categories", {{"id", 1}}), notAMenu},
        {"a dish that is a number", changed("items", Json::array({1})), notAMenu},
        {"a dish without a price", changed("items", Json::array({{{"id", 1}, {"categoryId", 1}}})), notAMenu},
        {"a fractional id", changed("modifierGroups", Json::array({{{"id", 1.5}}})), notAMenu},
        {"a negative maximum", changed("modifierGroups", Json::array({{{"id", 1}, {"maxSelect", -1}}})), notAMenu},
        {"a negative minimum", changed("modifierGroups", Json::array({{{"id", 1}, {"minSelect", -1}}})), notAMenu},
        {"a minimum above the maximum",
         changed("modifierGroups", Json::array({{{"id", 1}, {"minSelect", 3}, {"maxSelect", 2}}})), notAMenu},
        {"photos not an object", changed("photos", Json::array({"abc"})), notAMenu},
        {"a photo that is not text", withPhotos({{"p", 12}}), notAMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool replace : {false, true}) {
            try {
                runTask(menu.importMenu(c.content, photos, replace));
                ADD_FAILURE() << "imported";
            } catch (const RefusedAction& refused) {
                EXPECT_EQ(QString::fromUtf8(refused.what()), c.message);
            }
        }
    }
    EXPECT_EQ(version(), v);
    EXPECT_EQ(entries(), logged);
    EXPECT_EQ(storedPhotos(photos), photosBefore);
    EXPECT_EQ(runTask(menu.exportMenu(photos))["items"], good["items"]);
}

TEST_F(MenuFileTest, ADamagedPhotoCostsOnlyItsDish)
{
    const Json categories = Json::array({{{"id", 1}, {"name", {{"en", "Food"}}}}});
    Json items = Json::array();
    const std::vector<std::pair<std::string, std::string>> photoEntries{
        {"good", base64(picture("jpeg"))},
        {"not-base64", "***"},
        {"random-bytes", base64("not a picture at all")},
        {"cut-short", base64(picture("png").left(40))},
        {"other-format", base64(picture("bmp"))},
    };
    Json content = menuFile(categories, Json::array());
    content["photos"] = Json::object();
    for (std::size_t k = 0; k < photoEntries.size(); ++k) {
        const auto& [id, text] = photoEntries[k];
        content["items"].push_back({{"id", k + 1}, {"categoryId", 1}, {"price", 100}, {"imageId", id}});
        content["photos"][id] = text;
    }
    EXPECT_EQ(runTask(menu.importMenu(content, photos, false)), 5);
    const auto dishes = rows<MenuItem>();
    ASSERT_EQ(dishes.size(), 5u);
    EXPECT_TRUE(dishes[0].imageId);
    for (std::size_t k = 1; k < dishes.size(); ++k)
        EXPECT_EQ(dishes[k].imageId, std::nullopt) << photoEntries[k].first;
    EXPECT_EQ(storedPhotos(photos), 1);
}

TEST_F(MenuFileTest, ReadingRefusesOversizedAndMalformedFiles)
{
    constexpr qsizetype kDeep = 2'000'000;
    struct Case {
        const char* name;
        QByteArray text;
        qint64 size;
        const char* message;
    };
    const std::vector<Case> cases{
        {"huge.ostrel.json", "{}", kMaxMenuFileBytes + 1, kMenuFileTooLargeText},
        {"cut.ostrel.json", R"({"format": "dorvane-menu", "items": [)", 0, kNotAMenuFileText},
        {"list.ostrel.json", "[1, 2]", 0, kNotAMenuFileText},
        {"binary.ostrel.json", QByteArray("\xFF\xD8\xFF\xE0", 4), 0, kNotAMenuFileText},
        {"huge-number.ostrel.json", R"({"format": "dorvane-menu", "items": [1e400]})", 0, kNotAMenuFileText},
        {"deep.ostrel.json",
         R"({"format": "dorvane-menu", "items": )" + QByteArray(kDeep, '[') + QByteArray(kDeep, ']') + "}", 0,
         kNotAMenuFileText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.text);
        if (c.size > 0) {
            ASSERT_TRUE(file.resize(c.size));
        }
        file.close();
        try {
            runTask(menu.importMenuFile(path, photos, false));
            ADD_FAILURE() << "read";
        } catch (const FileTooLarge& refused) {
            // Refused by its size before it is read, naming it.
            EXPECT_STREQ(refused.what(), c.message);
            EXPECT_EQ(refused.size(), c.size);
            EXPECT_EQ(refused.limit(), kMaxMenuFileBytes);
        } catch (const RefusedAction& refused) {
            EXPECT_STREQ(refused.what(), c.message);
        }
    }
    EXPECT_EQ(rows<MenuItem>().size(), 0u);
}

TEST_F(MenuFileTest, APhotoTextLongerThanAnyPictureCostsOnlyThatPhoto)
{
    // Reading past a text of the largest size takes minutes on the sanitized build.
    constexpr std::chrono::milliseconds kLongRead = std::chrono::minutes(6);
    // The text passes the limit in plain base64, or inside escapes that the cut waits out.
    const QByteArray plain(kMaxMenuTokenBytes + 1, 'A');
    const QByteArray escaped = QByteArray(kMaxMenuTokenBytes - 4, 'A') + "\\u0041\\n" + QByteArray(16, 'A');
    for (const QByteArray& longText : {plain, escaped}) {
        const QString path = dir.filePath(QStringLiteral("long.ostrel.json"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"format":"dorvane-menu","categories":[{"id":1,"name":{"en":"Food"}}],"items":[)"
                   R"({"id":1,"categoryId":1,"price":100,"imageId":"long"},)"
                   R"({"id":2,"categoryId":1,"price":100,"imageId":"good"}],"photos":{"long":")");
        file.write(longText);
        file.write(R"(","good":")" + picture("jpeg").toBase64() + R"("}})");
        file.close();
        const int stored = storedPhotos(photos);
        const std::size_t before = rows<MenuItem>().size();
        EXPECT_EQ(runTask(menu.importMenuFile(path, photos, false), kLongRead), 2);
        const auto dishes = rows<MenuItem>();
        ASSERT_EQ(dishes.size(), before + 2);
        EXPECT_EQ(dishes[before].imageId, std::nullopt);
        EXPECT_TRUE(dishes[before + 1].imageId);
        EXPECT_EQ(storedPhotos(photos), std::max(stored, 1));
        QFile::remove(path);
    }

    // Any other text that long is no menu file's, and is refused without being held.
    const QString path = dir.filePath(QStringLiteral("long-name.ostrel.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"format":"dorvane-menu","items":[{"id":1,"categoryId":1,"price":1,"description":{"en":")");
    file.write(plain);
    file.write(R"("}}]})");
    file.close();
    EXPECT_EQ(refusal<RefusedAction>([&] { runTask(menu.importMenuFile(path, photos, false), kLongRead); }),
              QString::fromLatin1(kNotAMenuFileText));
}

} // namespace
} // namespace ostrel::test
