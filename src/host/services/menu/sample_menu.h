#pragma once

#include "core/i18n.h"
#include "core/models/settings.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace ostrel {

class ImageStore;

// The built-in sample menu: Mongolian dishes named and described in Mongolian and English,
// priced in tögrög and converted to the restaurant's currency when they are added.

struct SampleCategory {
    QString key;
    LText name;
};

struct SampleOption {
    LText name;
    // In tögrög.
    std::int64_t price = 0;
};

struct SampleOptionGroup {
    QString key;
    LText name;
    std::int64_t minSelect = 0;
    std::int64_t maxSelect = 1;
    std::vector<SampleOption> options;
};

struct SampleDish {
    QString categoryKey;
    LText name;
    // In whole tögrög.
    std::int64_t price = 0;
    LText description;
    QStringList tags;
    QStringList groupKeys;
    QStringList allergens;
    std::int64_t spiceLevel = 0;
    std::optional<std::int64_t> prepMinutes;
    std::optional<QString> photoKey;
};

[[nodiscard]] const std::vector<SampleCategory>& sampleCategories();
[[nodiscard]] const std::vector<SampleOptionGroup>& sampleOptionGroups();
[[nodiscard]] const std::vector<SampleDish>& sampleDishes();

// A price in tögrög as minor units of the restaurant's currency, rounded to a step that suits
// menu prices.
[[nodiscard]] std::int64_t samplePrice(std::int64_t tugrik, const RestaurantSettings& settings);

// Gives the stored photo id for a sample photo key, or none when there is no photo.
using SamplePhotoSource = std::function<QCoro::Task<std::optional<QString>>(QString key)>;

// The photos built into the program, each added to the store when asked for.
[[nodiscard]] SamplePhotoSource bundledSamplePhotos(ImageStore store);

} // namespace ostrel
