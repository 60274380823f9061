// Drawing and framing a 10-line kitchen ticket at 576 dots, against a raw QPainter fill of an
// image of the same size in the same run.

#include "host/printing/esc_pos.h"
#include "host/printing/sample_tickets.h"
#include "host/printing/ticket_renderer.h"
#include "ratio_reporter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <iostream>

namespace ostrel {
namespace {

constexpr int kWidth = 576;

// Rows of the rendered ticket, which give the baseline's image the same size as the ticket.
int ticketHeight()
{
    // Rendered at the first call only; later calls return the kept number, so the fill's loop does
    // not pay for a rendering each time.
    static const int height = TicketRenderer().render(sample::tenLineKitchenTicket(), kWidth).height;
    return height;
}

void drawAndFrame(benchmark::State& state)
{
    const Ticket ticket = sample::tenLineKitchenTicket();
    qsizetype bytes = 0;
    for (auto _ : state) {
        // A new renderer for each pass, so its construction is part of the measured time along
        // with drawing and framing.
        const QByteArray stream = EscPos::ticket(TicketRenderer().render(ticket, kWidth));
        bytes = stream.size();
        benchmark::DoNotOptimize(stream.data());
    }
    state.counters["bytes"] = double(bytes);
    state.counters["rows"] = ticketHeight();
}

void rawFill(benchmark::State& state)
{
    for (auto _ : state) {
        // Four bytes a pixel, so a row of 576 dots takes 2304 bytes. Allocating the image is timed
        // as well as filling it.
        QImage image(kWidth, ticketHeight(), QImage::Format_RGBA8888);
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// main looks the times up by these exact names; a name changed here alone would leave the ratio
// unprinted.
BENCHMARK(drawAndFrame)->Name("kitchen_ticket/draw_and_frame")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(rawFill)->Name("kitchen_ticket/raw_fill")->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
} // namespace ostrel

int main(int argc, char** argv)
{
    // Must be set before the QGuiApplication is constructed, which picks its platform plugin then;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    ostrel::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A benchmark left out by a command-line filter has no entry, and the lookup then gives 0,
    // which skips the ratio and its division.
    const double ticket = reporter.times["kitchen_ticket/draw_and_frame"];
    const double fill = reporter.times["kitchen_ticket/raw_fill"];
    if (ticket > 0 && fill > 0)
        std::cout << "draw and frame / raw fill: " << ticket / fill << "\n";
    benchmark::Shutdown();
    return 0;
}
