// The sample menu's bundled photos.
#include "host/services/backup/image_store.h"
#include "host/services/menu/sample_menu.h"

#include <QFile>

namespace ostrel {
namespace {

// A photo that cannot be read or stored leaves its dish without one; a later run offers it again.
QCoro::Task<std::optional<QString>> storeSamplePhoto(ImageStore store, QString key)
{
    QFile asset(QStringLiteral(":/menu_samples/") + key + QStringLiteral(".jpg"));
    if (!asset.open(QIODevice::ReadOnly))
        co_return std::nullopt;
    try {
        auto adding = store.add(asset.readAll());
        co_return co_await adding;
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

} // namespace

SamplePhotoSource bundledSamplePhotos(ImageStore store)
{
    return [store](QString key) { return storeSamplePhoto(store, std::move(key)); };
}

} // namespace ostrel
