#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QString>

namespace ostrel {

// Opens the dialog `type` of this module over the window of `context` with `model` as its
// `model`, and deletes the model once the dialog has closed; completes then.
QCoro::Task<> showModelDialog(QPointer<QQuickItem> context, QString type, QObject* model);

} // namespace ostrel
