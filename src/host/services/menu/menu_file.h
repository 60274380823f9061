#pragma once

#include "core/json.h"
#include "platform/data_folder.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <vector>

namespace ostrel {

// The menu file: a whole menu with its photos as one JSON object, for moving it to another host
// or keeping a copy. The earlier product wrote the same format under its own file ending.

inline constexpr const char* kMenuFileFormat = "dorvane-menu";
inline constexpr int kMenuFileVersion = 1;
inline constexpr const char* kMenuFileEnding = ".ostrel.json";
inline constexpr const char* kEarlierMenuFileEnding = ".dorvane.json";
// A menu file comes from outside; anything larger is refused before it is read.
inline constexpr qint64 kMaxMenuFileBytes = 64LL * 1024 * 1024;

inline constexpr const char* kNotAMenuFileText = "This is not an Ostrel menu file";
inline constexpr const char* kMenuFileTooLargeText =
    "This menu file is too large ({size}). A menu file can be at most {max}.";

// "menu-", the local date and time as "yyyy-MM-dd-HHmm", and the file ending.
[[nodiscard]] QString menuFileName(const QDateTime& time);

// Writes the content as compact JSON under menuFileName(time) in the folder, made when missing;
// gives the file's path.
QCoro::Task<QString> saveMenuFile(Json content, QString folder = downloadsDirectory(),
                                  QDateTime time = QDateTime::currentDateTime());

// The menu files of both products directly in the folder, most recently modified first.
[[nodiscard]] std::vector<QString> listMenuFiles(const QString& folder = downloadsDirectory());

// The file's JSON object, read and decoded on a background worker. A file over the size limit is
// refused with FileTooLarge before it is read; one whose text is not a JSON object with
// RefusedAction.
QCoro::Task<Json> readMenuFile(QString path);

} // namespace ostrel
