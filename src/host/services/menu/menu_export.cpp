// MenuService: writing the menu to a menu file.
#include "host/services/menu/menu_file.h"
#include "host/services/menu/menu_service.h"
#include "host/services/staff/activity_log.h"

#include <set>

namespace ostrel {

QCoro::Task<Json> MenuService::exportMenu(ImageStore photos)
{
    auto taking = snapshot();
    const MenuSnapshot menu = co_await taking;

    Json encoded = Json::object();
    std::set<QString> seen;
    for (const MenuItem& dish : menu.items) {
        if (!dish.imageId || !seen.insert(*dish.imageId).second)
            continue;
        auto reading = photos.read(*dish.imageId);
        const std::optional<QByteArray> bytes = co_await reading;
        if (bytes)
            encoded[utf8(*dish.imageId)] = bytes->toBase64().toStdString();
    }

    auto logging = m_activity.staff(QStringLiteral("menu_exported"),
                                    {.details = QString::number(menu.items.size())});
    co_await logging;

    Json content = Json::object();
    content["format"] = kMenuFileFormat;
    content["version"] = kMenuFileVersion;
    content["exportedAt"] = utf8(m_clock().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")));
    content["restaurant"] = utf8(menu.settings.name);
    content["categories"] = recordsJson(menu.categories);
    content["modifierGroups"] = recordsJson(menu.modifierGroups);
    content["items"] = recordsJson(menu.items);
    content["photos"] = std::move(encoded);
    co_return content;
}

} // namespace ostrel
