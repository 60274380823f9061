#pragma once

#include "platform/data_folder.h"

#include <QString>

namespace ostrel {

// The one-time copy of the data folder of the product's earlier name into this data folder,
// resumable after an interruption. The note "copied-from-dorvane.txt" records how far it got.

inline constexpr const char* kLegacyNoteName = "copied-from-dorvane.txt";
inline constexpr const char* kLegacyCopyFailed = "Copying the data from before the rename: ";

// The earlier product's folder beside this data folder: its parent's parent + "Dorvane/Dorvane".
[[nodiscard]] QString legacyDataDirectory(const QString& data = dataDirectory());

// True when it copied the earlier data completely in this call, false when there was nothing to
// do. Files that could not be copied fail it with std::filesystem::filesystem_error, after every
// other file was copied; the next call copies only what is missing. Links are never followed.
bool copyLegacyData(const QString& legacy, const QString& data);
bool copyDataFromBeforeRename();

} // namespace ostrel
