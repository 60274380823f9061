// The printers' lines, the printer dialog's check and the table cards' names and address.
#include "host/ui/printers/printer_rules.h"

#include "host/texts/host_texts.h"

#include <QHostAddress>
#include <QRegularExpression>

#include <algorithm>

namespace ostrel {
namespace {

constexpr int kLowestPort = 1;
constexpr int kHighestPort = 65535;

} // namespace

QString printerJobs(const PrinterConfig& printer, const std::vector<MenuCategory>& categories, const QString& language)
{
    QStringList parts;
    if (printer.kitchenTickets) {
        QStringList names;
        // Walks the menu, not the printer's ids, so names come in menu order and ids no longer on
        // the menu drop out.
        for (const MenuCategory& category : categories)
            if (std::ranges::find(printer.categoryIds, category.id) != printer.categoryIds.end())
                names.push_back(category.name.of(language));
        // No names can mean two things. With no ids chosen the printer takes all tickets; with ids
        // {7} and no category 7 on the menu it takes none. Hence the second test on the ids
        // themselves.
        if (!names.isEmpty())
            parts.push_back(hs(QStringLiteral("tickets: {categories}"), {{"categories", names.join(QStringLiteral(", "))}}));
        else if (printer.categoryIds.empty())
            parts.push_back(hs(QStringLiteral("all kitchen tickets")));
        else
            parts.push_back(hs(QStringLiteral("no kitchen tickets (its categories left the menu)")));
    }
    if (printer.bills)
        parts.push_back(hs(QStringLiteral("bills")));
    return parts.isEmpty() ? hs(QStringLiteral("prints nothing")) : parts.join(QStringLiteral(", "));
}

QString printerLine(const PrinterConfig& printer, const std::vector<MenuCategory>& categories, const QString& language)
{
    return printer.address + u':' + QString::number(printer.port) + QStringLiteral(" · ") + QString::number(printer.paperMm)
           + QStringLiteral(" mm · ") + printerJobs(printer, categories, language);
}

std::optional<PrinterConfig> typedPrinter(const TypedPrinter& typed)
{
    const QString name = typed.name.trimmed();
    const QString address = typed.address.trimmed();
    QString digits = typed.port;
    // Removes whitespace inside the number too, so "91 00" reads as 9100.
    digits.remove(QRegularExpression(QStringLiteral("\\s")));
    bool whole = false;
    // Empty text, letters or a number too big for int clear the flag; 70000 parses and is refused
    // by the range check below.
    const int port = digits.toInt(&whole);
    if (name.isEmpty() || address.isEmpty() || !whole || port < kLowestPort || port > kHighestPort)
        return std::nullopt;
    // The values are given by position, so their order has to match the fields of PrinterConfig.
    return PrinterConfig{typed.id,
                         name,
                         address,
                         port,
                         typed.paperMm,
                         typed.kitchenTickets,
                         std::vector<std::int64_t>(typed.categoryIds.begin(), typed.categoryIds.end()),
                         typed.bills};
}

QString cardAddress(const QString& stored, const QStringList& local)
{
    if (!stored.isEmpty())
        return stored;
    // The first local address stands in for a missing stored one; with neither, the result is
    // "localhost", which opensOnlyHere() reports as true.
    return local.isEmpty() ? QStringLiteral("localhost") : local.first();
}

bool opensOnlyHere(const QString& address)
{
    // QHostAddress reads numeric addresses and does not look up names, so "localhost" needs its
    // own comparison.
    return address.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(address).isLoopback();
}

QString tableDisplayName(const QString& label, const QString& floorName)
{
    return floorName.isEmpty() ? label : label + QStringLiteral(" · ") + floorName;
}

QStringList cardFileNames(const std::vector<CardName>& tables)
{
    // A whole run of such characters becomes one underscore: "T4 · Terrace" ends as
    // "table-T4_Terrace.png".
    static const QRegularExpression unsafe(QStringLiteral(R"([\\/:*?"<>|\s·]+)"));
    QStringList out;
    QStringList used;
    for (const CardName& table : tables) {
        QString name = table.displayName;
        name.replace(unsafe, QStringLiteral("_"));
        // Compared in lower case, since some file systems treat names differing only in case as
        // one file. After "Bar 1", a table "bar 1" with id 7 becomes "table-bar_1-7.png"; the
        // first keeps its plain name.
        if (used.contains(name.toLower()))
            name += u'-' + QString::number(table.tableId);
        used.push_back(name.toLower());
        out.push_back(QStringLiteral("table-") + name + QStringLiteral(".png"));
    }
    return out;
}

} // namespace ostrel
