#pragma once

#include <QString>

namespace ostrel {

// The folder of the photo store in a data folder: "images".
[[nodiscard]] QString photosFolder(const QString& data);
// A photo's id: the SHA-1 digest of its file as 40 lower-case hexadecimal digits.
[[nodiscard]] bool isPhotoId(const QString& text);
// A photo's file name: its id and ".jpg".
[[nodiscard]] QString photoFileName(const QString& id);
[[nodiscard]] bool isPhotoFileName(const QString& name);

} // namespace ostrel
