/*
 * Draws sample tickets with TicketRenderer and compares them with stored PNG files. Each case
 * first checks that the fonts can draw the ticket's texts, then renders it and counts the dots
 * that differ from the picture. The file name joins kind, language and width, as in
 * kitchen_mn_576.png, so a new case gets a picture of its own.
 */
#include "host/printing/ticket_renderer.h"

#include "printing_support.h"
#include "sample_tickets.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QRawFont>

namespace ostrel {
namespace {

// Every character of the ticket's texts that neither ticket font draws: such a character
// would print as an empty box.
QString missingGlyphs(const Ticket& ticket)
{
    QList<QRawFont> fonts;
    for (const char* family : {"Noto Sans", "Noto Sans CJK SC"}) {
        QFont font(QString::fromLatin1(family));
        font.setPixelSize(24);
        fonts.push_back(QRawFont::fromFont(font));
    }
    QString texts;
    for (const TicketLine& line : ticket.lines) {
        if (const auto* t = std::get_if<TicketText>(&line))
            texts += t->text;
        else if (const auto* r = std::get_if<TicketRow>(&line))
            texts += r->name + r->price;
    }
    QString missing;
    // Going by whole code points keeps a character outside the 16-bit range from being tested as
    // two surrogate halves.
    for (const uint c : texts.toUcs4()) {
        if (QChar::isSpace(c))
            continue;
        // One font with the glyph is enough, since the other may lack it.
        if (std::none_of(fonts.begin(), fonts.end(), [c](const QRawFont& f) { return f.supportsCharacter(c); }))
            missing += QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
    }
    return missing;
}

// The drawing must match the checked-in picture dot for dot. A missing picture is written,
// so a new ticket is looked at before it is accepted.
TEST(TicketGolden, SampleTicketsDrawAsTheCheckedInPictures)
{
    struct Case {
        const char* kind;
        const char* language;
        int width;
    };
    const Case cases[] = {{"kitchen", "en", 576}, {"kitchen", "mn", 576}, {"kitchen", "zh", 576},
                          {"kitchen", "ko", 576}, {"bill", "mn", 576},    {"test", "en", 384}};
    for (const Case& c : cases) {
        const QString name = QStringLiteral("%1_%2_%3.png").arg(QLatin1String(c.kind), QLatin1String(c.language)).arg(c.width);
        // Dereferenced unchecked, so a kind in the table must be one sample::ticket knows.
        const Ticket ticket = *sample::ticket(QString::fromLatin1(c.kind), QString::fromLatin1(c.language));
        EXPECT_EQ(missingGlyphs(ticket), QString()) << name.toStdString();
        const MonoBitmap drawn = TicketRenderer().render(ticket, c.width);
        const QString path = QDir(QStringLiteral(GOLDEN_DIR)).filePath(name);
        const QImage golden(path);
        // An image is also null when the file exists but can't be decoded; that file is then
        // overwritten.
        if (golden.isNull()) {
            QDir().mkpath(QStringLiteral(GOLDEN_DIR));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(drawn.toPng());
            ADD_FAILURE() << "wrote " << path.toStdString() << ": look at it, then run again";
            // ADD_FAILURE doesn't end the test, so one run writes the missing pictures of the
            // later cases too.
            continue;
        }
        const MonoBitmap expected = test::bitmapFromImage(golden);
        // This has to stop the test on a mismatch, because the loop below reads both bitmaps
        // within the drawn one's bounds.
        ASSERT_EQ(std::pair(drawn.width, drawn.height), std::pair(expected.width, expected.height)) << name.toStdString();
        int stray = 0;
        for (int y = 0; y < drawn.height; ++y)
            for (int x = 0; x < drawn.width; ++x)
                stray += drawn.isBlack(x, y) != expected.isBlack(x, y);
        EXPECT_EQ(stray, 0) << name.toStdString() << ": dots that differ";
    }
}

} // namespace
} // namespace ostrel
