#pragma once

#include <QByteArray>
#include <QString>

#include <filesystem>

namespace ostrel {

// File steps that survive a crash or a power cut: a file is whole under its final name or not
// there at all. Failures throw std::filesystem::filesystem_error with the system's error code.

[[nodiscard]] std::filesystem::path fsPath(const QString& path);

// Opens the file for appending, forces its bytes to the disk and closes it.
void flushFile(const QString& path);
// Writes the bytes in place, replacing the file, and flushes them and the folder's entry.
void writeFlushed(const QString& path, const QByteArray& bytes);
// Appends the bytes to the file, creating it, and flushes them; on a failure the file is cut
// back to its old length, so it never ends in half of the bytes.
void appendFlushed(const QString& path, const QByteArray& bytes);
// Writes the bytes to path + ".part", flushes them and renames that file over path.
void writeReplacing(const QString& path, const QByteArray& bytes);
// Copies the source over the target in place, keeping its last-modified time, and flushes it.
void copyFlushed(const QString& source, const QString& target);
// Copies the source to target + ".part" (keeping its last-modified time), flushes the copy and
// renames it over the target; gives the target.
QString copyWhole(const QString& source, const QString& target);
// One rename that replaces a file at `to`; the folders are flushed, so the new name lasts.
void renameReplacing(const QString& from, const QString& to);
// Creates the folder with any missing parents.
void makeFolder(const QString& path);
// Deletes the file when it exists, flushing its folder so that it stays deleted.
void removeIfExists(const QString& path);
// Deletes the file when it exists; a failure is ignored (it is tried again another time).
void removeQuietly(const QString& path);

} // namespace ostrel
