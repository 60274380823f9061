// The printer dialog's state and its test print.
#include "host/ui/printers/printer_draft.h"

#include "core/async/task.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/files.h"
#include "host/ui/root/host_providers.h"

namespace ostrel {

PrinterDraft::PrinterDraft(HostProviders& host, const std::optional<PrinterConfig>& printer,
                           std::vector<MenuCategory> categories, QObject* parent)
    : QObject(parent), m_host(host), m_isNew(!printer), m_categories(std::move(categories))
{
    // The port becomes text because the draft keeps what is typed, not what is valid. A changed
    // printer keeps its id, so config() describes the same printer; a new one gets its id here,
    // once, and each config() call returns that same id.
    if (printer)
        m_typed = {printer->id,
                   printer->name,
                   printer->address,
                   QString::number(printer->port),
                   printer->paperMm,
                   printer->kitchenTickets,
                   {printer->categoryIds.begin(), printer->categoryIds.end()},
                   printer->bills};
    else
        m_typed = {.id = PrinterConfig::newId(),
                   .name = hs(QStringLiteral("Kitchen")),
                   .port = QString::number(PrinterConfig::kDefaultPort)};
}

QVariantList PrinterDraft::categories() const
{
    // An empty set means all categories, yet each entry then says selected = false;
    // allCategories() tells that case apart.
    const QString language = currentStaffLanguage();
    QVariantList out;
    for (const MenuCategory& category : m_categories)
        out.append(QVariantMap{{QStringLiteral("id"), qint64(category.id)},
                               {QStringLiteral("name"), category.name.of(language)},
                               {QStringLiteral("selected"), m_typed.categoryIds.contains(category.id)}});
    return out;
}

void PrinterDraft::update(auto change)
{
    // The change is written before the signal goes out, so whoever reads on changed() sees the new
    // values. Every setter passes through here, and the signal is sent even when the value stays
    // the same.
    change(m_typed);
    Q_EMIT changed();
}

void PrinterDraft::setName(const QString& text)
{
    update([&](TypedPrinter& t) { t.name = text; });
}

void PrinterDraft::setAddress(const QString& text)
{
    update([&](TypedPrinter& t) { t.address = text; });
}

void PrinterDraft::setPort(const QString& text)
{
    update([&](TypedPrinter& t) { t.port = text; });
}

void PrinterDraft::setPaper(int mm)
{
    // Only two widths can result: the narrow one when asked for exactly, and the default for any
    // other number.
    update([&](TypedPrinter& t) { t.paperMm = mm == PrinterConfig::kNarrowPaperMm ? mm : PrinterConfig::kDefaultPaperMm; });
}

void PrinterDraft::setKitchen(bool on)
{
    update([&](TypedPrinter& t) { t.kitchenTickets = on; });
}

void PrinterDraft::setBills(bool on)
{
    update([&](TypedPrinter& t) { t.bills = on; });
}

void PrinterDraft::chooseAll()
{
    update([](TypedPrinter& t) { t.categoryIds.clear(); });
}

void PrinterDraft::toggleCategory(qint64 id)
{
    update([&](TypedPrinter& t) {
        // erase() returns how many it removed, so 0 means the id was not chosen and is added. From
        // all categories, toggling 5 leaves only 5; toggling 5 again empties the set, which means
        // all once more.
        if (!t.categoryIds.erase(id))
            t.categoryIds.insert(id);
    });
}

void PrinterDraft::testPrint(QQuickItem* context)
{
    // Taken once at the press: the print works on this copy, so typing on meanwhile does not alter
    // it. Input that makes no valid printer, or a core that is not open, ends the call without a
    // print.
    const std::optional<PrinterConfig> printer = config();
    HostCore* core = m_host.openCore();
    if (!printer || !core)
        return;
    // The printing service is held by reference, so the core has to outlive the print; the context
    // is a guarded pointer and may go earlier.
    spawn(m_testPrinting.runBusy([context = QPointer<QObject>(context), &printing = core->printing, printer = *printer] {
        return printWithFeedback(context, [&printing, printer] { return printing.testPrint(printer); });
    }));
}

} // namespace ostrel
