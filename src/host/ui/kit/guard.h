#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

namespace ostrel {

// Runs a staff action and shows its failure as a snack bar instead of passing it on. `context`
// is the screen that asked: once it is gone, the failure is only written to the error log
// (by errorText's rules), since nothing can show it any more.
QCoro::Task<> guard(QPointer<QObject> context, QCoro::Task<> action);

void showError(const QPointer<QObject>& context, std::exception_ptr error);
// A short success message, while the screen that asked is still there.
void showToast(const QPointer<QObject>& context, const QString& text,
               const QString& icon = QStringLiteral("check_circle"));
void showSavedForGuests(const QPointer<QObject>& context);

} // namespace ostrel
