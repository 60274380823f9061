// The "printing" settings value: printers, trigger and ticket language.

#include "host/printing/print_settings.h"

#include "core/enum_names.h"

#include <QDateTime>

#include <algorithm>

namespace ostrel {

namespace {

// Converts the print settings between their stored JSON text and structs, and picks the printers
// for each kind of work. Reading goes from PrintSettings::parse through its fromJson to
// PrinterConfig::fromJson for the list entries; the toJson methods write the same keys back. The
// selectors at the end scan the printers in list order, so that order decides which one wins.
constexpr EnumNames<KitchenPrintTrigger, 3> kTriggerNames({"onAccept", "onArrival", "manual"});

} // namespace

QString kitchenPrintTriggerName(KitchenPrintTrigger trigger)
{
    return kTriggerNames.name(trigger);
}

KitchenPrintTrigger parseKitchenPrintTrigger(const std::optional<QString>& name)
{
    return name ? kTriggerNames.fromName(*name).value_or(KitchenPrintTrigger::onAccept) : KitchenPrintTrigger::onAccept;
}

// Built from address and port alone, so two entries with different ids but the same address and
// port get the same key.
QString PrinterConfig::key() const
{
    return address + u':' + QString::number(port);
}

bool PrinterConfig::takes(std::optional<std::int64_t> categoryId) const
{
    // Tested first, so a printer without a list takes even a dish that has no category.
    if (categoryIds.empty())
        return true;
    // With the list {3, 7}, category 7 gives true and 4 gives false; no category stops at the &&
    // before the dereference.
    return categoryId && std::find(categoryIds.begin(), categoryIds.end(), *categoryId) != categoryIds.end();
}

Json PrinterConfig::toJson() const
{
    return Json{{"id", utf8(id)},
                {"name", utf8(name)},
                {"address", utf8(address)},
                {"port", port},
                {"paperMm", paperMm},
                {"kitchenTickets", kitchenTickets},
                {"categoryIds", categoryIds},
                {"bills", bills}};
}

PrinterConfig PrinterConfig::fromJson(const Json& value)
{
    const JsonFields f(value, "printer");
    PrinterConfig out;
    out.id = f.requiredText("id");
    out.name = f.text("name");
    out.address = f.text("address");
    // The range 1 to 65535 is checked by sendToPrinter, not here.
    out.port = int(f.optInt("port").value_or(kDefaultPort));
    out.paperMm = int(f.optInt("paperMm").value_or(kDefaultPaperMm));
    out.kitchenTickets = f.boolean("kitchenTickets", true);
    out.categoryIds = f.integerList("categoryIds");
    out.bills = f.boolean("bills", false);
    return out;
}

QString PrinterConfig::newId()
{
    const auto micros = QDateTime::currentDateTimeUtc().toMSecsSinceEpoch() * 1000;
    return QString::number(micros, 36);
}

Json PrintSettings::toJson() const
{
    return Json{{"printers", recordsJson(printers)},
                {"trigger", utf8(kitchenPrintTriggerName(trigger))},
                {"language", utf8(language)}};
}

PrintSettings PrintSettings::fromJson(const Json& value, const QString& defaultLanguage)
{
    const JsonFields f(value, "printing");
    PrintSettings out;
    out.printers = f.list("printers", PrinterConfig::fromJson);
    // An unknown trigger name becomes onAccept instead of failing the whole value.
    out.trigger = parseKitchenPrintTrigger(f.optText("trigger"));
    out.language = f.text("language", defaultLanguage);
    return out;
}

PrintSettings PrintSettings::parse(const std::optional<QString>& stored, const QString& defaultLanguage)
{
    if (!stored)
        return PrintSettings{{}, KitchenPrintTrigger::onAccept, defaultLanguage};
    return fromJson(parseJson(utf8(*stored)), defaultLanguage);
}

std::optional<PrinterConfig> PrintSettings::billPrinter() const
{
    const auto found = std::find_if(printers.begin(), printers.end(), [](const auto& p) { return p.bills; });
    return found == printers.end() ? std::nullopt : std::optional(*found);
}

std::optional<PrinterConfig> PrintSettings::reportPrinter() const
{
    if (auto bills = billPrinter())
        return bills;
    // With no bills flag set, this gives the first printer where billPrinter gives none; the empty
    // test must come first because front() needs an element.
    return printers.empty() ? std::nullopt : std::optional(printers.front());
}

std::vector<PrinterConfig> PrintSettings::kitchenPrinters() const
{
    std::vector<PrinterConfig> out;
    std::copy_if(printers.begin(), printers.end(), std::back_inserter(out), [](const auto& p) { return p.kitchenTickets; });
    return out;
}

bool PrintSettings::hasKitchenPrinter() const
{
    // The same test as in kitchenPrinters, so this is true exactly when that list is not empty,
    // without copying a printer.
    return std::any_of(printers.begin(), printers.end(), [](const auto& p) { return p.kitchenTickets; });
}

} // namespace ostrel
