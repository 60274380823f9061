// The developer command that draws each sample ticket as a PNG.

#include "ticket_command.h"

#include "host/printing/ticket_renderer.h"
#include "host/printing/sample_tickets.h"

#include <QCommandLineParser>
#include <QFile>
#include <QTextStream>

#include <cstdlib>

namespace ostrel {

// Turns the command line into one sample ticket, renders it at the chosen paper width and writes
// the PNG, with status 2 for bad arguments and EXIT_FAILURE for a file that can't be written.
int ticketCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("ticket"), {});
    parser.addPositionalArgument(QStringLiteral("kind"), sample::kinds().join(u'|'));
    parser.addPositionalArgument(QStringLiteral("out"), QStringLiteral("PNG file"));
    const QCommandLineOption language(QStringLiteral("lang"), QStringLiteral("ticket language"), QStringLiteral("L"),
                                      QStringLiteral("en"));
    const QCommandLineOption width(QStringLiteral("width"), QStringLiteral("dots across"), QStringLiteral("384|576"),
                                   QStringLiteral("576"));
    parser.addOptions({language, width});
    QTextStream err(stderr);
    const auto usage = [&] {
        err << "usage: ostrel-dev ticket " << sample::kinds().join(u'|') << " --lang L --width 384|576 OUT.png" << Qt::endl;
        return 2;
    };
    // The parser takes the first argument as the program's name, and the word "ticket" counts as a
    // positional, so a full call has three: ticket, KIND, OUT.
    if (!parser.parse(arguments) || parser.positionalArguments().size() != 3)
        return usage();
    // Text that is no number gives 0, which the width check below turns away.
    const int dots = parser.value(width).toInt();
    const auto ticket = sample::ticket(parser.positionalArguments()[1], parser.value(language));
    if (!ticket || (dots != 384 && dots != 576))
        return usage();
    // Opened only after every argument has passed, since WriteOnly empties an existing file.
    QFile out(parser.positionalArguments()[2]);
    if (!out.open(QIODevice::WriteOnly) || out.write(TicketRenderer().render(*ticket, dots).toPng()) < 0) {
        err << out.fileName() << ": " << out.errorString() << Qt::endl;
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

} // namespace ostrel
