#pragma once

#include "core/async/progress.h"
#include "core/json.h"
#include "host/services/backup/image_store.h"
#include "platform/data_folder.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace ostrel {

// The menu file: a whole menu with its photos as one JSON object, for moving it to another host
// or keeping a copy. The earlier product wrote the same format under its own file ending.

inline constexpr const char* kMenuFileFormat = "dorvane-menu";
inline constexpr int kMenuFileVersion = 1;
inline constexpr const char* kMenuFileEnding = ".ostrel.json";
inline constexpr const char* kEarlierMenuFileEnding = ".dorvane.json";

[[nodiscard]] constexpr qint64 base64Length(qint64 bytes)
{
    return (bytes + 2) / 3 * 4;
}

// A menu file holds at most what this program writes: a photo per dish, each at most the photo
// store's largest, in base64, for more dishes than any restaurant lists, and the records beside
// them. The file is read as a stream, so memory does not grow with these limits.
inline constexpr qint64 kMaxMenuFileDishes = 1000;
inline constexpr qint64 kMaxMenuRecordBytes = 64LL * 1024 * 1024;
inline constexpr qint64 kMaxMenuFileBytes =
    kMaxMenuFileDishes * base64Length(ImageStore::kMaxStoredBytes) + kMaxMenuRecordBytes;
// The longest single text, most likely a photo: the largest picture file the photo store takes.
inline constexpr qint64 kMaxMenuTokenBytes = base64Length(ImageStore::kMaxFileBytes);

inline constexpr const char* kNotAMenuFileText = "This is not an Ostrel menu file";
inline constexpr const char* kMenuFileTooLargeText =
    "This menu file is too large ({size}). A menu file can be at most {max}.";

// The content of a menu file before its photos are read: the object without "photos", the ids
// of the photos the store holds, and the size the file will have (at most; a photo's EXIF block
// is left out on the way).
struct MenuFileExport {
    Json content;
    std::vector<QString> photoIds;
    qint64 bytes = 0;
    std::int64_t dishes = 0;
};

// "menu-", the local date and time as "yyyy-MM-dd-HHmm", and the file ending.
[[nodiscard]] QString menuFileName(const QDateTime& time);

// Writes the file under menuFileName(time) in the folder, made when missing, reading the photos
// from the store one at a time on a background worker and reporting each written; gives the
// file's path.
QCoro::Task<QString> saveMenuFile(MenuFileExport file, ImageStore photos, QString folder = downloadsDirectory(),
                                  QDateTime time = QDateTime::currentDateTime(), Progress progress = {});

// The menu files of both products directly in the folder, most recently modified first, listed
// on a background worker. A folder that exists but cannot be read fails.
QCoro::Task<std::vector<QString>> listMenuFiles(QString folder = downloadsDirectory());

// Reads a menu file as a stream on the calling thread, which is a background worker. Gives the
// file's JSON object with every text of its "photos" handed to `photo` (file id, base64 text) as
// it passes, one at a time, and left out of the object. A file over kMaxMenuFileBytes is refused
// with FileTooLarge before it is read; one whose text is not a JSON object, or whose records pass
// kMaxMenuRecordBytes, with RefusedAction(kNotAMenuFileText).
using MenuFilePhoto = std::function<void(const std::string& id, const std::string& text)>;
Json readMenuFile(const QString& path, const MenuFilePhoto& photo);
// A menu file's content read as readMenuFile reads it; it may be read more than once.
using MenuFileSource = std::function<Json(const MenuFilePhoto& photo)>;

} // namespace ostrel
