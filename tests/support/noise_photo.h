#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QSize>

namespace ostrel::test {

// A picture the JPEG encoder cannot shrink: each colour channel of each pixel at random fully
// on or off. Encoded in `format` (a lossless one keeps the noise whole for a later encoding).
inline QByteArray noisePhoto(int seed, QSize size, const char* format = "jpeg", int quality = 95)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(static_cast<quint32>(seed));
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const quint32 bits = random.generate();
            line[x] = 0xFF000000u | ((bits & 1u) ? 0xFF0000u : 0u) | ((bits & 2u) ? 0xFF00u : 0u) | ((bits & 4u) ? 0xFFu : 0u);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

} // namespace ostrel::test
