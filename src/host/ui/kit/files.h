#pragma once

#include "host/ui/kit/csv.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace ostrel {

// Where files for the user are looked for: Downloads, else Documents.
[[nodiscard]] QString downloadsFolder();
// Where a file for the user is saved: downloadsFolder, made when it is missing and the folder
// it belongs in exists.
[[nodiscard]] QString madeDownloadsFolder();
// Shows a folder or a link in the desktop's file manager or browser; failures are ignored.
void openWithWindows(const QString& target);

// Saves rows as a CSV file in madeDownloadsFolder and says where, all under guard.
QCoro::Task<> exportCsv(QPointer<QObject> context, QString fileName, CsvRows rows);
// Sends something to a printer under guard and confirms with "Sent to the printer".
QCoro::Task<> printWithFeedback(QPointer<QObject> context, std::function<QCoro::Task<>()> action);

} // namespace ostrel
