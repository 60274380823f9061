// MenuService: importing a menu file with its photos.
#include "core/async/background.h"
#include "core/refused_action.h"
#include "host/db/tables/option_tables.h"
#include "host/services/menu/menu_file.h"
#include "host/services/menu/menu_rows.h"
#include "host/services/menu/menu_service.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/settings_service.h"

#include <QBuffer>
#include <QScopeGuard>
#include <QImageReader>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>

namespace ostrel {
namespace {

// A file id to the id of the row added for it.
using IdMap = std::unordered_map<std::int64_t, std::int64_t>;
// A photo's id in the file to the id the photo store gave it.
using PhotoIds = std::unordered_map<QString, QString>;

struct MenuFileRecords {
    std::vector<MenuCategory> categories;
    std::vector<ModifierGroup> groups;
    std::vector<MenuItem> items;
};

// The photo's id in the store; none when its text is not base64 of a JPEG or PNG picture the
// store can keep, which costs only that photo.
std::optional<QString> storePhoto(const ImageStore& photos, const std::string& text)
{
    const auto bytes = QByteArray::fromBase64Encoding(QByteArray::fromStdString(text),
                                                      QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes)
        return std::nullopt;
    QBuffer sniffed;
    sniffed.setData(*bytes);
    sniffed.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&sniffed);
    if (format != "jpeg" && format != "png")
        return std::nullopt;
    try {
        return photos.addNow(*bytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Every record is read before anything is written; a content of the wrong shape is refused.
// The photos' texts are already taken out; what is left of "photos" must be empty.
MenuFileRecords readRecords(const Json& content)
{
    const auto format = content.find("format");
    if (format == content.end() || *format != kMenuFileFormat)
        throw RefusedAction(kNotAMenuFileText);
    MenuFileRecords records;
    try {
        const JsonFields fields(content, "menu file");
        records.categories = fields.list("categories", &MenuCategory::fromJson);
        records.groups = fields.list("modifierGroups", &ModifierGroup::fromJson);
        records.items = fields.list("items", &MenuItem::fromJson);
        if (const Json* photos = fields.optObject("photos"); photos && !photos->empty())
            fields.fail("photos", "an object of texts");
    } catch (const JsonFormatError&) {
        throw RefusedAction(kNotAMenuFileText);
    }
    if (!std::all_of(records.groups.begin(), records.groups.end(), hasValidLimits))
        throw RefusedAction(kNotAMenuFileText);
    return records;
}

// A decoded content as a menu file source: its photos' texts go to `photo`, the rest is copied.
Json withoutPhotoTexts(const Json& content, const MenuFilePhoto& photo)
{
    if (!content.is_object())
        return content;
    Json outline = Json::object();
    for (const auto& [key, value] : content.items()) {
        if (key != "photos" || !value.is_object()) {
            outline[key] = value;
            continue;
        }
        Json kept = Json::object();
        for (const auto& [id, text] : value.items()) {
            if (text.is_string())
                photo(id, text.get_ref<const std::string&>());
            else
                kept[id] = text;
        }
        outline[key] = std::move(kept);
    }
    return outline;
}

std::vector<std::int64_t> mapped(const std::vector<std::int64_t>& ids, const IdMap& map)
{
    std::vector<std::int64_t> out;
    for (const std::int64_t id : ids) {
        if (const auto found = map.find(id); found != map.end())
            out.push_back(found->second);
    }
    return out;
}

// The file's own sort numbers are not used: new rows follow the existing ones in file order.
IdMap addCategories(Connection& db, const std::vector<MenuCategory>& categories)
{
    IdMap ids;
    std::int64_t sort = nextSortValue(db, CategoryRow::table(), "sort");
    for (const MenuCategory& category : categories) {
        auto values = categoryValues(category.name, {.visible = category.visible,
                                                     .availableFrom = category.availableFrom,
                                                     .availableTo = category.availableTo,
                                                     .availableDays = category.availableDays});
        ids.insert_or_assign(category.id, insertRow(db, values.set<&CategoryRow::sort>(sort++)));
    }
    return ids;
}

IdMap addGroups(Connection& db, const std::vector<ModifierGroup>& groups)
{
    IdMap ids;
    std::int64_t sort = nextSortValue(db, ModifierGroupRow::table(), "sort");
    for (const ModifierGroup& group : groups) {
        ModifierGroup fresh{.name = group.name, .minSelect = group.minSelect, .maxSelect = group.maxSelect};
        for (const ModifierOption& option : group.options)
            fresh.options.push_back({.name = option.name, .priceDelta = option.priceDelta});
        ids.insert_or_assign(group.id, storeGroup(db, fresh, sort++));
    }
    return ids;
}

// How far an import has come: its photos are stored first, then its dishes written.
struct ImportSteps {
    Progress progress;
    std::int64_t photos = 0;

    [[nodiscard]] std::int64_t total(const MenuFileRecords& file) const { return photos + std::int64_t(file.items.size()); }
};

// Gives the number of dishes added, counted by their distinct ids in the file.
std::int64_t writeMenu(Connection& db, const MenuFileRecords& file, const PhotoIds& photoIds, bool replace,
                       const ImportSteps& steps)
{
    if (replace) {
        deleteRows<ItemModifierGroupRow>(db);
        deleteRows<MenuItem>(db);
        deleteRows<ModifierOptionRow>(db);
        deleteRows<ModifierGroupRow>(db);
        deleteRows<CategoryRow>(db);
    }
    const IdMap categoryIds = addCategories(db, file.categories);
    const IdMap groupIds = addGroups(db, file.groups);

    IdMap dishIds;
    std::vector<std::pair<std::int64_t, const MenuItem*>> paired;
    std::int64_t sort = nextSortValue(db, tableOf<MenuItem>(), "sort");
    std::int64_t done = steps.photos;
    for (const MenuItem& item : file.items) {
        report(steps.progress, done++, steps.total(file));
        const auto category = categoryIds.find(item.categoryId);
        if (category == categoryIds.end())
            continue;
        const auto photo = item.imageId ? photoIds.find(*item.imageId) : photoIds.end();
        const MenuItem dish{.categoryId = category->second,
                            .name = item.name,
                            .description = item.description,
                            .price = item.price,
                            .imageId = photo != photoIds.end() ? std::optional(photo->second) : std::nullopt,
                            .tags = item.tags,
                            .soldOut = item.soldOut,
                            .visible = item.visible,
                            .modifierGroupIds = mapped(item.modifierGroupIds, groupIds),
                            .allergens = item.allergens,
                            .allergensChecked = item.allergensChecked,
                            .spiceLevel = item.spiceLevel,
                            .calories = item.calories,
                            .prepMinutes = item.prepMinutes,
                            .stock = item.stock,
                            .availableDays = item.availableDays};
        const std::int64_t id = storeDish(db, dish, std::nullopt, sort++).id;
        dishIds.insert_or_assign(item.id, id);
        if (!item.pairsWith.empty())
            paired.emplace_back(id, &item);
    }
    // Pairings name dishes by their file ids, so they are written once every dish has its new id.
    for (const auto& [id, item] : paired) {
        updateRows(db, ItemsCompanion().set<&MenuItem::pairsWith>(mapped(item->pairsWith, dishIds)), "id = ?", {id});
    }
    report(steps.progress, done, steps.total(file));
    return static_cast<std::int64_t>(dishIds.size());
}

} // namespace

QCoro::Task<std::int64_t> MenuService::importMenu(Json content, ImageStore photos, bool replace,
                                                  std::optional<std::int64_t> staffId)
{
    auto decoded = std::make_shared<const Json>(std::move(content));
    auto importing = importFrom([decoded](const MenuFilePhoto& photo) { return withoutPhotoTexts(*decoded, photo); },
                                photos, replace, staffId, {});
    co_return co_await importing;
}

QCoro::Task<std::int64_t> MenuService::importMenuFile(QString path, ImageStore photos, bool replace,
                                                      std::optional<std::int64_t> staffId, Progress progress)
{
    auto importing = importFrom([path](const MenuFilePhoto& photo) { return readMenuFile(path, photo); }, photos,
                                replace, staffId, std::move(progress));
    co_return co_await importing;
}

QCoro::Task<std::int64_t> MenuService::importFrom(MenuFileSource read, ImageStore photos, bool replace,
                                                  std::optional<std::int64_t> staffId, Progress progress)
{
    ++m_importing;
    const auto ended = qScopeGuard([this] { --m_importing; });
    // Two readings, each on a background worker: the records are checked whole before any photo
    // is stored, and the photos then pass one at a time, so memory does not grow with them.
    auto reading = inBackground([read] {
        std::int64_t photos = 0;
        MenuFileRecords records = readRecords(read([&](const std::string&, const std::string&) { ++photos; }));
        return std::pair(std::move(records), photos);
    });
    auto counted = co_await reading;
    const MenuFileRecords file = std::move(counted.first);
    const ImportSteps steps{.progress = std::move(progress), .photos = counted.second};
    auto storing = inBackground([read, photos, steps, total = steps.total(file)] {
        PhotoIds stored;
        std::int64_t done = 0;
        read([&](const std::string& id, const std::string& text) {
            report(steps.progress, done++, total);
            if (auto storedId = storePhoto(photos, text))
                stored.insert_or_assign(fromUtf8(id), *storedId);
        });
        return stored;
    });
    const PhotoIds photoIds = co_await storing;

    auto writing = m_db.transaction([file, photoIds, replace, steps, actor = MenuActor{staffId}](Connection& db) {
        requireMenuRole(db, actor);
        return writeMenu(db, file, photoIds, replace, steps);
    });
    const std::int64_t count = co_await writing;
    auto bumping = m_settings.bumpMenuVersion();
    co_await bumping;
    auto logging = m_activity.staff(QStringLiteral("menu_imported"), {.by = staffId, .details = QString::number(count)});
    co_await logging;
    co_return count;
}

} // namespace ostrel
