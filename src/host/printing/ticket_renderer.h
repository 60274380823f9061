#pragma once

#include "host/printing/mono_bitmap.h"
#include "host/printing/ticket.h"

namespace ostrel {

// Draws a ticket onto paper as wide as the printer in dots and turns it into a 1-bit bitmap.
// It holds no state; drawing needs the GUI application's font database.
class TicketRenderer {
public:
    static constexpr int kMargin = 8;
    // The pen's distance between the two halves of a row.
    static constexpr int kRowGap = 16;
    static constexpr double kLineHeight = 1.25;
    static constexpr int kDividerThickness = 2;
    static constexpr int kDashLength = 6;
    static constexpr int kDashPeriod = 12;
    static constexpr int kQrQuietModules = 4;

    // Adds the ticket fonts to the application's font database. Adding fonts resets the fonts
    // the window's text holds, so the program calls it on the GUI thread before any window
    // shows; drawing calls it too, for tools without a window, and only the first call acts.
    static void registerFonts();

    [[nodiscard]] MonoBitmap render(const Ticket& ticket, int widthDots) const;
    // The font size in dots of a ticket text size.
    [[nodiscard]] static int fontPixels(TicketSize size);
};

} // namespace ostrel
