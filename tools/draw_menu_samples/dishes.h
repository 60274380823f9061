#pragma once

#include "sketch.h"

#include <vector>

namespace ostrel::samples {

struct DishPicture {
    const char* key;
    void (*draw)(Sketch&);
};

// Every sample photo, by the photo key the host loads it under.
[[nodiscard]] std::vector<DishPicture> mainDishes();
[[nodiscard]] std::vector<DishPicture> dumplingsAndSoups();
[[nodiscard]] std::vector<DishPicture> saladsAndDesserts();
[[nodiscard]] std::vector<DishPicture> drinks();

} // namespace ostrel::samples
