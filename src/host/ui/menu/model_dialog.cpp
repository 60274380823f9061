#include "host/ui/menu/model_dialog.h"

#include "host/ui/kit/dialogs.h"

#include <QQmlEngine>

namespace ostrel {

QCoro::Task<> showModelDialog(QPointer<QQuickItem> context, QString type, QObject* model)
{
    // Deleted after the dialog, whose bindings read it until then.
    QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    auto showing = openDialog(context, QStringLiteral("Ostrel.Menu.") + type,
                              {{QStringLiteral("model"), QVariant::fromValue(model)}});
    co_await showing;
    model->deleteLater();
}

} // namespace ostrel
