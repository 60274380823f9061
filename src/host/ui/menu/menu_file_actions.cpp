// The Menu page's menu files: export to the Downloads folder and import from it.
#include "core/async/task.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/kit/files.h"
#include "host/ui/kit/guard.h"
#include "host/ui/menu/menu_page_model.h"
#include "host/services/menu/menu_file.h"
#include "host/ui/root/host_providers.h"
#include "platform/data_folder.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>

namespace ostrel {

void MenuPageModel::exportMenu(QQuickItem* context)
{
    spawn(guard(context, [](MenuPageModel* self, QPointer<QQuickItem> context) -> QCoro::Task<> {
        auto writing = self->writeMenuFile();
        const QString path = co_await writing;
        showToast(context.data(), hs(QStringLiteral("Menu saved to {path}"), {{"path", path}}), QStringLiteral("download_done"));
    }(this, context)));
}

QCoro::Task<QString> MenuPageModel::writeMenuFile()
{
    auto exporting = core().menu.exportMenu(core().images);
    Json content = co_await exporting;
    auto saving = saveMenuFile(std::move(content), madeDownloadsFolder());
    co_return co_await saving;
}

QCoro::Task<std::int64_t> MenuPageModel::importMenuFile(QString path, bool replace)
{
    auto reading = readMenuFile(path);
    Json content = co_await reading;
    auto importing = core().menu.importMenu(std::move(content), core().images, replace, staffId());
    co_return co_await importing;
}

void MenuPageModel::importMenu(QQuickItem* context)
{
    spawn(guard(context, askImport(context)));
}

QCoro::Task<> MenuPageModel::askImport(QPointer<QQuickItem> context)
{
    const QString folder = downloadsDirectory();
    if (QFileInfo(folder).exists() && !QFileInfo(folder).isReadable())
        throw std::filesystem::filesystem_error("list", folder.toStdString(),
                                                std::make_error_code(std::errc::permission_denied));
    QVariantList files;
    for (const QString& file : listMenuFiles(folder))
        files << QVariantMap{{QStringLiteral("path"), file}, {QStringLiteral("name"), QFileInfo(file).fileName()}};
    auto choosing = openDialog(context, QStringLiteral("Ostrel.Menu.MenuFileChoice"),
                               {{QStringLiteral("folder"), folder}, {QStringLiteral("files"), files}});
    const auto chosen = co_await choosing;
    if (!chosen || !context)
        co_return;
    const QString path = chosen->toString();
    auto asking = openDialog(context, QStringLiteral("Ostrel.Menu.MenuImportChoice"),
                             {{QStringLiteral("fileName"), QFileInfo(path).fileName()}});
    const auto answer = co_await asking;
    if (!answer || !context)
        co_return;
    auto importing = importMenuFile(path, answer->toBool());
    const std::int64_t count = co_await importing;
    showToast(context.data(), hs(QStringLiteral("{n, plural, one{# dish imported} other{# dishes imported}}"), {{"n", count}}),
              QStringLiteral("upload"));
}

} // namespace ostrel
