/*
 * Checks the bytes built for the printer from a drawn bitmap: a fixed start, one or more bands of
 * header plus rows, and a fixed end. Two tests draw a real ticket, while the third fills its own
 * bitmap and also decodes the stream back into it.
 */
#include "host/printing/esc_pos.h"
#include "host/printing/ticket_renderer.h"

#include "printing_support.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

const QByteArray kStart("\x1b\x40", 2);
// The last byte is zero, so the length is given: read as a C string, the data would end after six
// bytes.
const QByteArray kEnd("\x1b\x64\x04\x1d\x56\x42\x00", 7);

QByteArray band(int rowBytes, int rows)
{
    // Row width and row count go low byte first: 256 rows become 00 01, 88 rows become 58 00.
    const char header[] = {0x1d, 0x76, 0x30, 0x00, char(rowBytes % 256), char(rowBytes / 256), char(rows % 256), char(rows / 256)};
    return QByteArray(header, 8);
}

TEST(EscPos, AnEmptyTicketAt384DotsIsOneWhiteBandOf16Rows)
{
    const MonoBitmap drawn = TicketRenderer().render(Ticket{}, 384);
    const QByteArray expected = kStart + QByteArray::fromHex("1d76300030001000") + QByteArray(16 * 48, '\0') + kEnd;
    EXPECT_EQ(EscPos::ticket(drawn), expected);
}

TEST(EscPos, OneGapAt576DotsIsOneWhiteBandOf32Rows)
{
    const MonoBitmap drawn = TicketRenderer().render(Ticket{{TicketGap{16}}}, 576);
    // 576 dots are 72 bytes (0x48), and the gap of 16 adds to the 16 rows of an empty ticket.
    const QByteArray expected = kStart + QByteArray::fromHex("1d76300048002000") + QByteArray(32 * 72, '\0') + kEnd;
    EXPECT_EQ(EscPos::ticket(drawn), expected);
}

TEST(EscPos, TallPicturesGoInBandsOfAtMost256Rows)
{
    struct Case {
        int height;
        std::vector<int> bands;
    };
    for (const Case& c : {Case{600, {256, 256, 88}}, Case{256, {256}}, Case{257, {256, 1}}}) {
        // Marks wrap at 251, not 256, so row 256 carries 5 and cannot pass for row 0.
        MonoBitmap bitmap{576, c.height, QByteArray(qsizetype(c.height) * 72, '\0')};
        // Each row marked with its own number, so a band holding the wrong rows shows.
        for (int row = 0; row < c.height; ++row)
            bitmap.bytes[row * 72] = char(row % 251);
        QByteArray expected = kStart;
        int start = 0;
        for (int rows : c.bands) {
            expected += band(72, rows) + bitmap.bytes.mid(qsizetype(start) * 72, qsizetype(rows) * 72);
            start += rows;
        }
        expected += kEnd;
        EXPECT_EQ(EscPos::ticket(bitmap), expected) << c.height;
        EXPECT_EQ(test::decodeEscPos(EscPos::ticket(bitmap)), bitmap) << c.height;
    }
    EXPECT_EQ(band(72, 256).toHex(), "1d76300048000001");
    EXPECT_EQ(band(72, 88).toHex(), "1d76300048005800");
}

} // namespace
} // namespace ostrel
