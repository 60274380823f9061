// A menu of many dishes, each with its own photo as large as the photo store makes one, saved as
// a menu file and imported into another, empty host: everything comes back, and the import's
// memory stays far below the file's size.
#include "host/services/menu/menu_file.h"

#include "host/services/menu/menu_fixture.h"
#include "support/noise_photo.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentMap>

#include <cstdio>
#include <malloc.h>
#include <fstream>
#include <numeric>
#include <string>

namespace ostrel::test {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The sanitizers slow the parsing tenfold and keep freed memory for a while: there the test
// runs at a tenth of the size and the memory bound is not checked.
constexpr int kDishes = kSanitized ? 40 : 400;
constexpr qint64 kMiB = 1024 * 1024;
// Writing and reading back hundreds of full-size photos takes minutes on a loaded machine.
constexpr std::chrono::milliseconds kWholeFile = std::chrono::minutes(8);
// Everything the test process holds besides the import (the program, Qt, the database) plus
// what the import holds at once: the records, one photo's text and bytes, and its decoded
// pixels. Far below the file (several hundred megabytes) and its photos.
constexpr qint64 kImportPeakBound = 160 * kMiB;

// The stored photo at an eighth of its size, which the JPEG decoder gives cheaply; enough to
// tell one noise picture from another.
QImage thumbnail(const QString& file)
{
    QImageReader reader(file);
    reader.setScaledSize(QSize(ImageStore::kMaxSide / 8, ImageStore::kMaxSide / 8));
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

double meanDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* la = reinterpret_cast<const quint32*>(a.constScanLine(y));
        const auto* lb = reinterpret_cast<const quint32*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            for (int shift : {0, 8, 16})
                sum += std::abs(int((la[x] >> shift) & 0xFF) - int((lb[x] >> shift) & 0xFF));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

// The process's resident memory: its peak since the last reset, or its current size.
qint64 residentKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0)
            return std::stoll(line.substr(std::string(field).size()));
    }
    return -1;
}

// Hands the heap's free memory back first, so that the peak counts what the import holds.
bool resetPeakResident()
{
    malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return bool(clear);
}

// A dish as a host shows it, its ids turned into the names they stand for, so that dishes of
// two hosts compare.
Json portable(const MenuSnapshot& menu, const MenuItem& dish)
{
    const auto nameOf = [](const auto& records, std::int64_t id) {
        for (const auto& record : records) {
            if (record.id == id)
                return record.name.toJson();
        }
        return Json();
    };
    Json json = dish.toJson();
    json["id"] = nullptr;
    json["sort"] = nullptr;
    json["imageId"] = nullptr;
    json["categoryId"] = nameOf(menu.categories, dish.categoryId);
    json["modifierGroupIds"] = Json::array();
    for (const std::int64_t id : dish.modifierGroupIds)
        json["modifierGroupIds"].push_back(nameOf(menu.modifierGroups, id));
    json["pairsWith"] = Json::array();
    for (const std::int64_t id : dish.pairsWith)
        json["pairsWith"].push_back(nameOf(menu.items, id));
    return json;
}

Json portableGroup(ModifierGroup group)
{
    group.id = 0;
    group.sort = 0;
    for (ModifierOption& option : group.options) {
        option.id = 0;
        option.sort = 0;
    }
    return group.toJson();
}

// The host the menu goes to, with its own database and photo store.
class EmptyHost : public MenuFixture {
public:
    using MenuFixture::menu;
    ImageStore photos = runTask(ImageStore::open(dir.filePath(QStringLiteral("images"))));

private:
    void TestBody() override {}
};

class MenuFileRoundTrip : public MenuFixture {
protected:
    ImageStore photos = runTask(ImageStore::open(dir.filePath(QStringLiteral("images"))));
};

TEST_F(MenuFileRoundTrip, ADishPerFullSizePhotoComesBackWhole)
{
    // The largest kind of picture the store keeps: a square at its largest side of noise, handed
    // over losslessly so that the store's JPEG encoding is the only one.
    std::vector<int> seeds(kDishes);
    std::iota(seeds.begin(), seeds.end(), 1);
    const std::vector<QString> photoIds = QtConcurrent::blockingMapped(seeds, [store = photos](int seed) {
        return store.addNow(noisePhoto(seed, QSize(ImageStore::kMaxSide, ImageStore::kMaxSide), "bmp"));
    });
    qint64 largest = 0;
    for (const QString& id : photoIds)
        largest = std::max(largest, QFileInfo(photos.file(id)).size());
    EXPECT_LE(largest, ImageStore::kMaxStoredBytes) << "the bound the file size limit is built on";

    const std::int64_t mains = addCategory("Mains");
    const std::int64_t drinks =
        runTask(menu.saveCategory(english("Drinks"), {.visible = false, .availableFrom = 600, .availableTo = 1380,
                                                      .availableDays = {5, 6}}));
    ModifierGroup size{.name = english("Size"), .minSelect = 1, .maxSelect = 1};
    size.options = {{.name = english("Small")}, {.name = english("Large"), .priceDelta = 250}};
    const std::int64_t sizeId = runTask(menu.saveModifierGroup(size));
    std::int64_t previous = 0;
    for (int k = 0; k < kDishes; ++k) {
        MenuItem item = dish(k % 4 == 0 ? drinks : mains, ("Dish " + std::to_string(k)).c_str(), 100 + k);
        item.description = english("Of the house");
        item.imageId = photoIds[k];
        item.allergens = {QStringLiteral("celery")};
        item.spiceLevel = k % 4;
        item.stock = k % 5 == 0 ? std::optional<std::int64_t>(k + 1) : std::nullopt;
        if (k % 3 == 0)
            item.modifierGroupIds = {sizeId};
        if (previous != 0)
            item.pairsWith = {previous};
        previous = runTask(menu.saveItem(item));
    }

    const QString file = runTask(saveMenuFile(runTask(menu.prepareMenuFile(photos), kWholeFile), photos, dir.filePath(QStringLiteral("out"))),
                                 kWholeFile);
    const qint64 fileBytes = QFileInfo(file).size();
    qint64 photoBytes = 0;
    for (const QString& id : photoIds)
        photoBytes += QFileInfo(photos.file(id)).size();

    EmptyHost other;
    const bool measured = resetPeakResident();
    const qint64 before = residentKilobytes("VmRSS:") * 1024;
    EXPECT_EQ(runTask(other.menu.importMenuFile(file, other.photos, false), kWholeFile), kDishes);
    const qint64 peak = residentKilobytes("VmHWM:") * 1024;
    std::printf("menu file: %d dishes, %.1f MB (photos %.1f MB); import: resident %.1f MB before, peak %.1f MB, "
                "bound %.1f MB%s\n",
                kDishes, double(fileBytes) / kMiB, double(photoBytes) / kMiB, double(before) / kMiB, double(peak) / kMiB,
                double(kImportPeakBound) / kMiB,
                kSanitized ? " (not checked under the sanitizers)" : measured ? "" : " (not checked: no peak reset)");
    if (!kSanitized && measured) {
        EXPECT_LT(peak, kImportPeakBound);
    }

    const MenuSnapshot sent = runTask(menu.snapshot());
    const MenuSnapshot received = runTask(other.menu.snapshot());
    ASSERT_EQ(received.categories.size(), sent.categories.size());
    for (std::size_t k = 0; k < sent.categories.size(); ++k) {
        MenuCategory copy = received.categories[k];
        copy.id = sent.categories[k].id;
        EXPECT_EQ(copy, sent.categories[k]);
    }
    ASSERT_EQ(received.modifierGroups.size(), 1u);
    EXPECT_EQ(portableGroup(received.modifierGroups[0]), portableGroup(sent.modifierGroups[0]));
    ASSERT_EQ(received.items.size(), sent.items.size());
    std::vector<int> order(kDishes);
    std::iota(order.begin(), order.end(), 0);
    const std::vector<double> differences = QtConcurrent::blockingMapped(order, [&](int k) {
        const MenuItem& was = sent.items[std::size_t(k)];
        const MenuItem& is = received.items[std::size_t(k)];
        if (!is.imageId || portable(received, is) != portable(sent, was))
            return -1.0;
        return meanDifference(thumbnail(photos.file(*was.imageId)), thumbnail(other.photos.file(*is.imageId)));
    });
    for (int k = 0; k < kDishes; ++k) {
        // The store encodes each photo afresh: close to its original, far from any other picture.
        EXPECT_GE(differences[k], 0.0) << "dish " << k << " differs";
        EXPECT_LT(differences[k], 4.0) << "dish " << k << "'s photo";
    }
}

} // namespace
} // namespace ostrel::test
