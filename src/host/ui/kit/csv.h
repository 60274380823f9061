#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

namespace ostrel {

using CsvRows = std::vector<QStringList>;

// One cell as a spreadsheet reads it back: formula-looking texts get an apostrophe, cells with
// quotes, commas, line breaks or the separator are quoted.
[[nodiscard]] QString csvCell(const QString& cell, QChar separator);
// The byte-order mark, the rows ended by CR LF, and a last CR LF.
[[nodiscard]] QString csvText(const CsvRows& rows, QChar separator);
// The separator a spreadsheet expects on this computer: ";" where the decimal sign is a comma.
[[nodiscard]] QChar listSeparator();

// Writes `bytes` to `fileName` in `folder`, replacing a file of that name; when the file can't
// be written (a spreadsheet holds it), tries "name (2).csv" up to "name (9).csv". Gives the path
// written; the last attempt's error reaches the caller.
[[nodiscard]] QString writeBesideLockedFile(const QString& folder, const QString& fileName, const QByteArray& bytes);

} // namespace ostrel
