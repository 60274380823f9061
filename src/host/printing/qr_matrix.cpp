// QR code matrices from libqrencode.

#include "host/printing/qr_matrix.h"

#include <qrencode.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace ostrel {

QrMatrix QrMatrix::encode(const QString& data)
{
    const QByteArray utf8 = data.toUtf8();
    // Version 0 asks for the smallest version; the library picks the segment modes.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
    if (!code)
        throw std::runtime_error(std::string("Could not make a QR code: ") + std::strerror(errno));
    QrMatrix out{code->width, std::vector<bool>(std::size_t(code->width) * code->width)};
    for (std::size_t i = 0; i < out.dark.size(); ++i)
        out.dark[i] = (code->data[i] & 1) != 0;
    return out;
}

} // namespace ostrel
