#pragma once

#include "core/models/menu.h"
#include "host/printing/print_settings.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace ostrel {

// What a printer prints, for its line: "tickets: Drinks, Desserts", "all kitchen tickets",
// "bills", joined by ", ", else "prints nothing". Only categories still on the menu are named;
// a printer whose chosen categories have all left the menu is sent no kitchen tickets, and its
// line says why.
[[nodiscard]] QString printerJobs(const PrinterConfig& printer, const std::vector<MenuCategory>& categories,
                                  const QString& language);
// "192.168.1.50:9100 · 80 mm · all kitchen tickets".
[[nodiscard]] QString printerLine(const PrinterConfig& printer, const std::vector<MenuCategory>& categories,
                                  const QString& language);

// The printer as typed in the printer dialog; none while the name or the address is blank or
// the port is not a whole number from 1 to 65535.
struct TypedPrinter {
    QString id;
    QString name;
    QString address;
    QString port;
    int paperMm = PrinterConfig::kDefaultPaperMm;
    bool kitchenTickets = true;
    std::set<std::int64_t> categoryIds;
    bool bills = false;
};
[[nodiscard]] std::optional<PrinterConfig> typedPrinter(const TypedPrinter& typed);

// The address table cards open: the stored one, else this computer's first, else "localhost".
[[nodiscard]] QString cardAddress(const QString& stored, const QStringList& local);
// Cards with this address open only on this computer: "localhost" or a loopback address.
[[nodiscard]] bool opensOnlyHere(const QString& address);
inline constexpr const char* kNoNetworkAddressText =
    "This computer has no network address yet, so phones could not open these cards. Connect it to the restaurant's "
    "network first.";

// A table as staff know it: its label, with " · " and its floor's name when the label is used
// on more than one floor.
[[nodiscard]] QString tableDisplayName(const QString& label, const QString& floorName);

// The card pictures' file names for tables in order ("table-12_Terrace.png"): characters that
// a file name can't hold, white space and "·" become "_"; a name already used, in any letter
// case, gets "-" and the table's id.
struct CardName {
    std::int64_t tableId = 0;
    QString displayName;
};
[[nodiscard]] QStringList cardFileNames(const std::vector<CardName>& tables);

} // namespace ostrel
