#pragma once

#include "core/json.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace ostrel {

// When kitchen tickets print by themselves. Stored by name.
enum class KitchenPrintTrigger { onAccept, onArrival, manual };

[[nodiscard]] QString kitchenPrintTriggerName(KitchenPrintTrigger trigger);
// onAccept for none or any text that is not a name.
[[nodiscard]] KitchenPrintTrigger parseKitchenPrintTrigger(const std::optional<QString>& name);

// One network receipt printer and what it prints.
struct PrinterConfig {
    static constexpr int kDefaultPort = 9100;
    static constexpr int kDefaultPaperMm = 80;
    // The narrow paper, 384 dots across; every other width is 576.
    static constexpr int kNarrowPaperMm = 58;
    static constexpr int kNarrowDots = 384;
    static constexpr int kWideDots = 576;

    QString id;
    QString name;
    QString address;
    int port = kDefaultPort;
    int paperMm = kDefaultPaperMm;
    bool kitchenTickets = true;
    // Empty: every category.
    std::vector<std::int64_t> categoryIds;
    bool bills = false;

    [[nodiscard]] int widthDots() const { return paperMm == kNarrowPaperMm ? kNarrowDots : kWideDots; }
    // The printer's job chain: address ":" port.
    [[nodiscard]] QString key() const;
    // Whether it makes dishes of this category; none for a dish no longer on the menu.
    [[nodiscard]] bool takes(std::optional<std::int64_t> categoryId) const;

    [[nodiscard]] Json toJson() const;
    // "id" is required; a key of the wrong kind fails with JsonFormatError.
    [[nodiscard]] static PrinterConfig fromJson(const Json& value);
    // The current time in microseconds since the epoch, in base 36.
    [[nodiscard]] static QString newId();

    friend bool operator==(const PrinterConfig&, const PrinterConfig&) = default;
};

// The settings value "printing": the printers in staff's order, the trigger and the ticket
// language.
struct PrintSettings {
    static constexpr const char* kKey = "printing";

    std::vector<PrinterConfig> printers;
    KitchenPrintTrigger trigger = KitchenPrintTrigger::onAccept;
    QString language;

    [[nodiscard]] Json toJson() const;
    // Missing keys take their defaults, "language" the one given; the whole value fails with
    // JsonFormatError when a key has the wrong kind or a printer has no id.
    [[nodiscard]] static PrintSettings fromJson(const Json& value, const QString& defaultLanguage);
    // The stored text; nothing stored gives no printers, onAccept and the default language.
    [[nodiscard]] static PrintSettings parse(const std::optional<QString>& stored, const QString& defaultLanguage);

    // The first printer with the bills flag.
    [[nodiscard]] std::optional<PrinterConfig> billPrinter() const;
    // The bill printer, else the first printer: where summaries and cards go.
    [[nodiscard]] std::optional<PrinterConfig> reportPrinter() const;
    [[nodiscard]] std::vector<PrinterConfig> kitchenPrinters() const;
    [[nodiscard]] bool hasKitchenPrinter() const;

    friend bool operator==(const PrintSettings&, const PrintSettings&) = default;
};

} // namespace ostrel
