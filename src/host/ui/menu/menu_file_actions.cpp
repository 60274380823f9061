// The Menu page's menu files: export to the Downloads folder and import from it, one at a time
// and with their progress shown.
#include "core/async/task.h"
#include "host/texts/host_texts.h"
#include "host/texts/staff_languages.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/kit/files.h"
#include "host/ui/kit/guard.h"
#include "host/ui/kit/screen_action.h"
#include "host/ui/menu/menu_page_model.h"
#include "host/services/menu/menu_file.h"
#include "host/ui/root/host_providers.h"
#include "platform/data_folder.h"

#include <QFileInfo>
#include <QLocale>

namespace ostrel {

// Runs the menu file export and import as coroutines that hold one work slot, m_fileWork, from
// start to finish, dialogs included. The two page actions enter m_fileWork.run, which hands them
// the steps for reporting progress; the steps then travel down to the menu service call, and a
// toast closes the work. The page item is passed as a QPointer because it can be destroyed while a
// dialog or the service is awaited. Nothing here touches the page's rows or summary.
void MenuPageModel::exportMenu(QQuickItem* context)
{
    QPointer<QQuickItem> shown(context);
    runAction(this, QStringLiteral("exportMenu"), [this, shown] {
        return m_fileWork.run([this, shown](WorkProgress::Steps steps) { return exportWithSteps(shown, std::move(steps)); });
    });
}

// No path means the staff declined the large file, and the work ends without a toast. A failure
// leaves as an exception at the await, so the toast is skipped then too.
QCoro::Task<> MenuPageModel::exportWithSteps(QPointer<QQuickItem> context, WorkProgress::Steps steps)
{
    auto writing = writeMenuFile(context, std::move(steps));
    const std::optional<QString> path = co_await writing;
    if (path)
        showToast(context.data(), hs(QStringLiteral("Menu saved to {path}"), {{"path", *path}}), QStringLiteral("download_done"));
}

QCoro::Task<std::optional<QString>> MenuPageModel::writeMenuFile(QPointer<QQuickItem> context, WorkProgress::Steps steps)
{
    // The file is prepared before anything is written, so its size is known while the staff can
    // still decline.
    auto preparing = core().menu.prepareMenuFile(core().images);
    MenuFileExport file = co_await preparing;
    // A file of exactly kMaxMenuFileBytes passes without the question.
    if (file.bytes > kMaxMenuFileBytes) {
        // Only photos the store did not make itself can get here; the staff decide.
        const QLocale locale = staffLocale(currentStaffLanguage());
        // Units step by 1024 with one decimal: 1572864 bytes read as 1.5 MB in an English locale.
        const auto shown = [&](qint64 bytes) { return locale.formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat); };
        auto asking = confirm(context, hs(QStringLiteral("Save a menu file this large?")),
                              hs(QStringLiteral("This menu file will be {size}. A host imports menu files of at most "
                                                "{max}, so it cannot be imported again."),
                                 {{"size", shown(file.bytes)}, {"max", shown(kMaxMenuFileBytes)}}),
                              hs(QStringLiteral("Save anyway")));
        if (!co_await asking)
            co_return std::nullopt;
    }
    steps.show(hs(QStringLiteral("Saving the menu file…")));
    // The prepared file is moved away here, so file must not be read after this line.
    auto saving = core().menu.writeMenuFile(std::move(file), core().images, madeDownloadsFolder(), steps.progress);
    co_return co_await saving;
}

// The path is taken by value because a coroutine keeps its own copy of it across the await, where
// a reference could dangle. The staff id is read as the import starts, after any dialogs.
QCoro::Task<std::int64_t> MenuPageModel::importMenuFile(QString path, bool replace, Progress progress)
{
    auto importing = core().menu.importMenuFile(path, core().images, replace, staffId(), std::move(progress));
    co_return co_await importing;
}

// The slot is taken before the first dialog, so no other export or import can start while the
// staff are still choosing.
void MenuPageModel::importMenu(QQuickItem* context)
{
    QPointer<QQuickItem> shown(context);
    runAction(this, QStringLiteral("importMenu"), [this, shown] {
        return m_fileWork.run([this, shown](WorkProgress::Steps steps) { return askImport(shown, std::move(steps)); });
    });
}

// Skips both dialogs for a caller that already has the path and the answer. The lambda copies
// them, so it does not depend on this coroutine's parameters.
QCoro::Task<> MenuPageModel::importChosenFile(QPointer<QQuickItem> context, QString path, bool replace)
{
    auto importing = m_fileWork.run([this, context, path, replace](WorkProgress::Steps steps) {
        return importWithSteps(context, path, replace, std::move(steps));
    });
    co_await importing;
}

// Asks two things in order: which file, then how to import it. Dismissing either dialog, or the
// page going away meanwhile, ends the work with nothing imported.
QCoro::Task<> MenuPageModel::askImport(QPointer<QQuickItem> context, WorkProgress::Steps steps)
{
    const QString folder = downloadsDirectory();
    auto listing = listMenuFiles(folder);
    const std::vector<QString> found = co_await listing;
    QVariantList files;
    for (const QString& file : found)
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
    // Only a missing answer cancels. An answer of false is still an answer and goes on as replace
    // = false.
    if (!answer || !context)
        co_return;
    // Goes to importWithSteps and not importChosenFile: the slot is already held here, and a
    // second run on it would do nothing.
    auto importing = importWithSteps(context, path, answer->toBool(), std::move(steps));
    co_await importing;
}

QCoro::Task<> MenuPageModel::importWithSteps(QPointer<QQuickItem> context, QString path, bool replace,
                                             WorkProgress::Steps steps)
{
    steps.show(hs(QStringLiteral("Importing the menu…")));
    auto importing = importMenuFile(path, replace, steps.progress);
    const std::int64_t count = co_await importing;
    // The plural form follows the count: in English 1 gives "1 dish imported" and 0 gives "0
    // dishes imported".
    showToast(context.data(), hs(QStringLiteral("{n, plural, one{# dish imported} other{# dishes imported}}"), {{"n", count}}),
              QStringLiteral("upload"));
}

} // namespace ostrel
