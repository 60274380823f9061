#pragma once

#include "host/printing/mono_bitmap.h"
#include "host/printing/ticket.h"

#include <QByteArray>
#include <QImage>
#include <QStringList>

#include <stdexcept>

#include <ostream>

// Texts in failure messages as themselves.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace ostrel::test {

// Reads back what a printer would print from an ESC/POS ticket stream: initialise, raster
// bands of one width, feed and cut. Fails on anything else.
inline MonoBitmap decodeEscPos(const QByteArray& stream)
{
    const auto fail = [] { throw std::runtime_error("not a ticket stream"); };
    if (!stream.startsWith(QByteArray("\x1b\x40", 2)) || !stream.endsWith(QByteArray("\x1b\x64\x04\x1d\x56\x42\x00", 7)))
        fail();
    MonoBitmap out;
    qsizetype at = 2;
    const qsizetype end = stream.size() - 7;
    const auto byte = [&](qsizetype i) { return int(quint8(stream[i])); };
    while (at < end) {
        if (end - at < 8 || stream.mid(at, 4) != QByteArray("\x1d\x76\x30\x00", 4))
            fail();
        const int rowBytes = byte(at + 4) + 256 * byte(at + 5);
        const int rows = byte(at + 6) + 256 * byte(at + 7);
        if (out.width != 0 && out.width != rowBytes * 8)
            fail();
        out.width = rowBytes * 8;
        at += 8;
        if (end - at < qsizetype(rows) * rowBytes)
            fail();
        out.bytes += stream.mid(at, qsizetype(rows) * rowBytes);
        out.height += rows;
        at += qsizetype(rows) * rowBytes;
    }
    return out;
}

// A picture saved by MonoBitmap::toPng at scale 1, read back.
inline MonoBitmap bitmapFromImage(const QImage& image)
{
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    return MonoBitmap::fromRgba(rgba.width(), rgba.height(), rgba.constBits());
}

// A ticket as one short line of text per ticket line, to compare layouts as lists.
inline QStringList describe(const Ticket& ticket)
{
    static const char* sizes[] = {"normal", "large", "huge"};
    static const char* aligns[] = {"left", "center", "right"};
    QStringList out;
    for (const TicketLine& line : ticket.lines) {
        if (const auto* t = std::get_if<TicketText>(&line))
            out << QStringLiteral("text %1 %2 %3: %4")
                       .arg(QLatin1String(sizes[int(t->size)]), QLatin1String(t->bold ? "bold" : "regular"),
                            QLatin1String(aligns[int(t->align)]), t->text);
        else if (const auto* r = std::get_if<TicketRow>(&line))
            out << QStringLiteral("row %1 %2: %3 | %4")
                       .arg(QLatin1String(sizes[int(r->size)]), QLatin1String(r->bold ? "bold" : "regular"), r->name, r->price);
        else if (const auto* q = std::get_if<TicketQr>(&line))
            out << QStringLiteral("qr %1: %2").arg(q->size).arg(q->data);
        else if (const auto* g = std::get_if<TicketGap>(&line))
            out << QStringLiteral("gap %1").arg(g->height);
        else if (const auto* d = std::get_if<TicketDivider>(&line))
            out << QLatin1String(d->dashed ? "divider dashed" : "divider solid");
    }
    return out;
}

} // namespace ostrel::test
