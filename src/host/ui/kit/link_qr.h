#pragma once

#include <QImage>
#include <QQuickImageProvider>
#include <QString>

namespace ostrel {

// The QR code of a text at error-correction level M, in the smallest version that holds it,
// one black or white pixel per module with a four-module quiet zone. Null when it can't be made.
[[nodiscard]] QImage qrImage(const QString& text);

// "image://linkqr/<link, percent-encoded>": a link's QR picture for LinkQr.
class LinkQrProvider : public QQuickImageProvider {
public:
    LinkQrProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

} // namespace ostrel
