// MenuService: writing the menu to a menu file.
#include "host/services/menu/menu_file.h"
#include "host/services/menu/menu_service.h"
#include "host/services/staff/activity_log.h"

#include <QFileInfo>

#include <set>

namespace ostrel {

// Turns a snapshot of the menu into a menu file's content. prepareMenuFile builds the object
// without photos, lists the photo ids and works out the size beforehand. writeMenuFile then saves
// such a prepared file to a folder, while exportMenu prepares one itself and returns it with all
// photos in memory. Both log the number of dishes once they are done.
QCoro::Task<MenuFileExport> MenuService::prepareMenuFile(ImageStore photos)
{
    auto taking = snapshot();
    const MenuSnapshot menu = co_await taking;

    MenuFileExport file;
    std::set<QString> seen;
    // The photos' member as saveMenuFile writes it: its name, braces and commas, then per photo
    // its quoted id, a colon and its quoted base64 text.
    qint64 photoBytes = qint64(std::string(",\"photos\":{}").size());
    for (const MenuItem& dish : menu.items) {
        // Dishes that share a picture list and count it once.
        if (!dish.imageId || !seen.insert(*dish.imageId).second)
            continue;
        const QFileInfo stored(photos.file(*dish.imageId));
        if (!stored.isFile())
            continue;
        // A first photo with id "a" and 4 stored bytes adds 3 + 1 + 2 + 8 = 14; a later one adds 1
        // more for its comma.
        photoBytes += (file.photoIds.empty() ? 0 : 1) + qint64(dumpJson(Json(utf8(*dish.imageId))).size()) + 1
                      + 2 + base64Length(stored.size());
        file.photoIds.push_back(*dish.imageId);
    }

    file.content = Json::object();
    file.content["format"] = kMenuFileFormat;
    file.content["version"] = kMenuFileVersion;
    file.content["exportedAt"] = utf8(m_clock().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")));
    file.content["restaurant"] = utf8(menu.settings.name);
    file.content["categories"] = recordsJson(menu.categories);
    file.content["modifierGroups"] = recordsJson(menu.modifierGroups);
    file.content["items"] = recordsJson(menu.items);
    // Measured after the last record member is set, since a member added later would be missing
    // from the size.
    file.bytes = qint64(dumpJson(file.content).size()) + photoBytes;
    file.dishes = std::int64_t(menu.items.size());
    co_return file;
}

QCoro::Task<QString> MenuService::writeMenuFile(MenuFileExport file, ImageStore photos, QString folder, Progress progress)
{
    // Taken before `file` is moved into the save.
    const QString dishes = QString::number(file.dishes);
    auto saving = saveMenuFile(std::move(file), photos, folder, m_clock(), std::move(progress));
    const QString path = co_await saving;
    auto logging = m_activity.staff(QStringLiteral("menu_exported"), {.details = dishes});
    co_await logging;
    co_return path;
}

QCoro::Task<Json> MenuService::exportMenu(ImageStore photos)
{
    auto preparing = prepareMenuFile(photos);
    MenuFileExport file = co_await preparing;
    Json encoded = Json::object();
    for (const QString& id : file.photoIds) {
        auto reading = photos.read(id);
        const std::optional<QByteArray> bytes = co_await reading;
        // A photo that can't be read is left out; the export goes on.
        if (bytes)
            encoded[utf8(id)] = bytes->toBase64().toStdString();
    }
    file.content["photos"] = std::move(encoded);
    auto logging = m_activity.staff(QStringLiteral("menu_exported"), {.details = QString::number(file.dishes)});
    co_await logging;
    co_return std::move(file.content);
}

} // namespace ostrel
