// QR pictures of links, drawn with libqrencode.
#include "host/ui/kit/link_qr.h"

#include <QUrl>

#include <qrencode.h>

#include <memory>

namespace ostrel {

namespace {

// Draws links as QR pictures: the provider decodes the percent-encoded id, qrImage encodes the
// text and paints one pixel per module, and the provider scales the result. A failed encoding
// travels through as a null image.
constexpr int kQuietZone = 4;

// The library allocates the code, so its own function must free it.
struct QrFree {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

} // namespace

QImage qrImage(const QString& text)
{
    const QByteArray data = text.toUtf8();
    // Version 0 lets the library choose the size. Text too long for any version gives null.
    const std::unique_ptr<QRcode, QrFree> code(
        QRcode_encodeData(int(data.size()), reinterpret_cast<const unsigned char*>(data.constData()), 0, QR_ECLEVEL_M));
    if (!code)
        return {};
    // The margin is on both sides: 21 modules make a picture 29 pixels wide.
    const int side = code->width + 2 * kQuietZone;
    QImage image(side, side, QImage::Format_Mono);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    image.fill(0);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // The lowest bit of each byte says whether the module is dark.
            if (code->data[y * code->width + x] & 1)
                image.setPixel(x + kQuietZone, y + kQuietZone, 1);
        }
    }
    return image;
}

QImage LinkQrProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    QImage image = qrImage(QUrl::fromPercentEncoding(id.toUtf8()));
    if (image.isNull())
        return image;
    // Fast scaling adds no grey between modules, and the picture stays square: a request for 200
    // by 100 gives 100 by 100.
    if (requestedSize.isValid())
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::FastTransformation);
    if (size)
        *size = image.size();
    return image;
}

} // namespace ostrel
