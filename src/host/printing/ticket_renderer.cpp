// Drawing tickets with QPainter on a QImage: text, rows, rules and QR codes.

#include "host/printing/ticket_renderer.h"

#include "host/printing/qr_matrix.h"

#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace ostrel {

namespace {

// The Noto files that cover Latin, Cyrillic with the Mongolian letters, Chinese, Japanese and
// Hangul. Loading them by path keeps tickets the same whatever else the computer has installed.
constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
};

// Turns a ticket into a 1-bit bitmap in two passes. TicketRenderer::render first has Layout visit
// the lines in order: each is measured, moves the vertical position down and, unless it is a gap,
// leaves a closure that will draw it. Only then is the height known, so the image is created and
// the closures run on it in the same order. Text is wrapped by layOut, which needs the fonts
// registered before it measures anything.
QFont ticketFont(TicketSize size, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans CJK SC")});
    // Pixels, not points, so the size in dots does not depend on a screen's resolution.
    font.setPixelSize(TicketRenderer::fontPixels(size));
    font.setWeight(bold ? QFont::ExtraBold : QFont::Medium);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

Qt::Alignment alignment(TicketAlign align)
{
    switch (align) {
    case TicketAlign::left:
        return Qt::AlignLeft;
    case TicketAlign::center:
        return Qt::AlignHCenter;
    case TicketAlign::right:
        return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

// A laid-out paragraph; lines are 1.25 times the font size apart, the glyphs centred in each.
struct Paragraph {
    // Shared because a QTextLayout cannot be copied, while the std::function that draws it must be
    // copyable.
    std::shared_ptr<QTextLayout> layout;
    double height = 0;
    // The width of the widest line's text, which tells a row how much room its price takes.
    double naturalWidth = 0;
};

Paragraph layOut(QString text, TicketSize size, bool bold, Qt::Alignment align, double width)
{
    // QTextLayout breaks a line at the Unicode line separator, not at a newline character.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto layout = std::make_shared<QTextLayout>(text, ticketFont(size, bold));
    QTextOption option(align);
    // Between words, and inside a word that is wider than the line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    const double lineHeight = TicketRenderer::kLineHeight * TicketRenderer::fontPixels(size);
    Paragraph out{layout};
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        // The width decides how much text the line takes, so it is set before the line's height
        // and text width are read.
        line.setLineWidth(width);
        line.setPosition(QPointF(0, out.height + (lineHeight - line.height()) / 2));
        out.height += lineHeight;
        out.naturalWidth = std::max(out.naturalWidth, line.naturalTextWidth());
    }
    layout->endLayout();
    return out;
}

using Drawing = std::function<void(QPainter&)>;

// Places each line below the previous one and collects what to draw.
class Layout {
public:
    // Paper 576 dots wide leaves 560 between the margins.
    explicit Layout(int width) : m_width(width), m_inner(width - 2 * TicketRenderer::kMargin) {}

    void operator()(const TicketText& line)
    {
        const Paragraph text = layOut(line.text, line.size, line.bold, alignment(line.align), m_inner);
        drawText(text);
        m_y += text.height;
    }

    void operator()(const TicketRow& line)
    {
        const Paragraph price = layOut(line.price, line.size, line.bold, Qt::AlignRight, m_inner);
        // The price is laid out first because the name gets what it leaves: 560 - 100 - 16 = 444
        // for a price 100 wide. The name keeps at least a third, so a price 400 wide gives it
        // about 187 instead of 144.
        const double nameWidth = std::max(m_inner / 3.0, m_inner - price.naturalWidth - TicketRenderer::kRowGap);
        const Paragraph name = layOut(line.name, line.size, line.bold, Qt::AlignLeft, nameWidth);
        drawText(price);
        drawText(name);
        // Both halves start at the same height, and the taller one sets where the next line
        // begins.
        m_y += std::max(price.height, name.height);
    }

    void operator()(const TicketQr& line)
    {
        const QrMatrix code = QrMatrix::encode(line.data);
        const int framed = code.modules + 2 * TicketRenderer::kQrQuietModules;
        // Whole dots per module keep the modules equal. A code of 21 modules is 29 with its quiet
        // zone; 300 / 29 gives 10 dots each and a side of 290. The minimum of 1 keeps a small size
        // from giving an empty code.
        const int module = std::max(1, std::min(m_inner, line.size) / framed);
        const int side = module * framed;
        const int left = (m_width - side) / 2;
        // Text can leave a fraction, as a large line is 42.5 dots high; rounding puts the modules
        // on whole pixels.
        const int top = int(std::lround(m_y));
        // Everything is captured by value, because the closure runs after this call has returned.
        m_drawings.push_back([code, module, left, top](QPainter& painter) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            const int origin = TicketRenderer::kQrQuietModules * module;
            for (int r = 0; r < code.modules; ++r) {
                for (int c = 0; c < code.modules; ++c) {
                    if (code.isDark(r, c))
                        painter.fillRect(left + origin + c * module, top + origin + r * module, module, module, Qt::black);
                }
            }
            // The painter is shared with the lines that follow, so smoothing is switched back on
            // for them.
            painter.setRenderHint(QPainter::Antialiasing, true);
        });
        m_y = top + side;
    }

    void operator()(const TicketGap& line) { m_y += line.height; }

    void operator()(const TicketDivider& line)
    {
        // The rule lies in the middle of the 16 dots that the divider takes up.
        const double y = m_y + TicketRenderer::kMargin;
        const int left = TicketRenderer::kMargin;
        const int right = m_width - TicketRenderer::kMargin;
        m_drawings.push_back([=, dashed = line.dashed](QPainter& painter) {
            QPen pen(Qt::black, TicketRenderer::kDividerThickness);
            // A flat cap ends the stroke at its end point; Qt's default square cap would lengthen
            // each dash by a dot at both ends.
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            if (!dashed) {
                painter.drawLine(QPointF(left, y), QPointF(right, y));
                return;
            }
            // Each period of 12 dots has 6 drawn and 6 blank; the minimum keeps the last dash
            // inside the right margin.
            for (int x = left; x < right; x += TicketRenderer::kDashPeriod)
                painter.drawLine(QPointF(x, y), QPointF(std::min(x + TicketRenderer::kDashLength, right), y));
        });
        m_y += 2 * TicketRenderer::kMargin;
    }

    // Adds the bottom margin to the top one that m_y starts with, so a ticket without lines is 16
    // dots high. Rounding up keeps a last fraction of a dot on the paper.
    [[nodiscard]] int height() const { return int(std::ceil(m_y + TicketRenderer::kMargin)); }
    [[nodiscard]] const std::vector<Drawing>& drawings() const { return m_drawings; }

private:
    void drawText(const Paragraph& text)
    {
        // The position is fixed now, since m_y has moved on by the time the closure runs.
        const QPointF at(TicketRenderer::kMargin, m_y);
        m_drawings.push_back([layout = text.layout, at](QPainter& painter) {
            painter.setPen(Qt::black);
            layout->draw(&painter, at);
        });
    }

    int m_width;
    int m_inner;
    double m_y = TicketRenderer::kMargin;
    std::vector<Drawing> m_drawings;
};

} // namespace

int TicketRenderer::fontPixels(TicketSize size)
{
    switch (size) {
    case TicketSize::normal:
        return 24;
    case TicketSize::large:
        return 34;
    case TicketSize::huge:
        return 52;
    }
    return 24;
}

void TicketRenderer::registerFonts()
{
    // A local static is initialised once, even when several threads arrive together.
    static const bool registered = [] {
        for (const char* file : kFontFiles)
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        return true;
    }();
    Q_UNUSED(registered);
}

MonoBitmap TicketRenderer::render(const Ticket& ticket, int widthDots) const
{
    registerFonts();
    Layout layout(widthDots);
    // The same Layout object takes all lines, so the position carries over; a new kind of
    // TicketLine needs its own overload or this does not compile.
    for (const TicketLine& line : ticket.lines)
        std::visit(layout, line);
    QImage image(widthDots, layout.height(), QImage::Format_RGBA8888);
    // A new QImage has undefined pixels; white also supplies the quiet zone around QR codes, which
    // is not drawn.
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        for (const Drawing& draw : layout.drawings())
            draw(painter);
    }
    // At four bytes a pixel the image's rows have no padding, so the pixels can be passed as one
    // block.
    return MonoBitmap::fromRgba(image.width(), image.height(), image.constBits());
}

} // namespace ostrel
