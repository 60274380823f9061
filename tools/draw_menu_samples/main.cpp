// Draws the sample menu's photos: one JPEG per photo key, 800 by 600 pixels, quality 85.
// Usage: draw-menu-samples <output folder>
// After a change here: cmake --build <build> --target draw-menu-samples, then run it on
// assets/menu_samples.

#include "dishes.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageWriter>

#include <cstdio>

namespace {

constexpr int kJpegQuality = 85;

// Each picture draws from its own seed, so changing one leaves the others as they were.
quint32 seedOf(const char* key)
{
    constexpr quint32 kFnvOffset = 2166136261u;
    constexpr quint32 kFnvPrime = 16777619u;
    quint32 hash = kFnvOffset;
    for (const char* c = key; *c != '\0'; ++c)
        hash = (hash ^ static_cast<unsigned char>(*c)) * kFnvPrime;
    return hash;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw-menu-samples <output folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;

    using namespace ostrel::samples;
    std::vector<DishPicture> pictures;
    for (auto group : {mainDishes, dumplingsAndSoups, saladsAndDesserts, drinks}) {
        const auto more = group();
        pictures.insert(pictures.end(), more.begin(), more.end());
    }
    for (const DishPicture& picture : pictures) {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            Sketch sketch(painter, seedOf(picture.key));
            picture.draw(sketch);
            vignette(painter);
        }
        const QString path = folder.filePath(QString::fromLatin1(picture.key) + QStringLiteral(".jpg"));
        QImageWriter writer(path, "jpeg");
        writer.setQuality(kJpegQuality);
        writer.setOptimizedWrite(true);
        if (!writer.write(image)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
            return 1;
        }
    }
    return 0;
}
