#pragma once

#include <QString>

#include <variant>
#include <vector>

namespace ostrel {

enum class TicketSize { normal, large, huge };
enum class TicketAlign { left, center, right };

// A paragraph; long text wraps at word boundaries.
struct TicketText {
    QString text;
    TicketSize size = TicketSize::normal;
    bool bold = false;
    TicketAlign align = TicketAlign::left;

    friend bool operator==(const TicketText&, const TicketText&) = default;
};

[[nodiscard]] inline TicketText centred(QString text, TicketSize size = TicketSize::normal, bool bold = false)
{
    return TicketText{std::move(text), size, bold, TicketAlign::center};
}

// Between a quantity and a name: "2 × Buuz".
inline const QString kTimes = QStringLiteral(" × ");

// A name on the left that wraps before it reaches the price on the right.
struct TicketRow {
    QString name;
    QString price;
    TicketSize size = TicketSize::normal;
    bool bold = false;

    friend bool operator==(const TicketRow&, const TicketRow&) = default;
};

struct TicketQr {
    // Every QR line on a ticket is at most this many dots a side.
    static constexpr int kSize = 300;

    QString data;
    int size = kSize;

    friend bool operator==(const TicketQr&, const TicketQr&) = default;
};

// Blank paper, in dots.
struct TicketGap {
    double height = 0;

    friend bool operator==(const TicketGap&, const TicketGap&) = default;
};

struct TicketDivider {
    bool dashed = false;

    friend bool operator==(const TicketDivider&, const TicketDivider&) = default;
};

using TicketLine = std::variant<TicketText, TicketRow, TicketQr, TicketGap, TicketDivider>;

// A printable ticket as data, in print order.
struct Ticket {
    std::vector<TicketLine> lines;

    friend bool operator==(const Ticket&, const Ticket&) = default;
};

} // namespace ostrel
