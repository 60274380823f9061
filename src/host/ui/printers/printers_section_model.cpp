// The printers section over the host's print settings and menu.
#include "host/ui/printers/printers_section_model.h"

#include "core/async/task.h"
#include "host/printing/printer_changes.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/kit/files.h"
#include "host/ui/kit/guard.h"
#include "host/ui/kit/screen_action.h"
#include "host/ui/printers/printer_draft.h"
#include "host/ui/printers/printer_rules.h"
#include "host/ui/root/host_providers.h"

#include <algorithm>
#include <array>
#include <memory>

namespace ostrel {
namespace {

// Shows the stored print settings as rows and turns each change into an edited copy that is stored
// whole. Data comes in from the two live stores and the staff session through refresh(), which
// syncs the keyed rows and then signals. Changes go out through save(), which takes one small
// function and applies it to the settings current at that moment. Adding, editing and removing
// wait for a dialog first, so those flows check afterwards that the model and its context still
// exist. The order of kTriggers is the index that trigger() returns and setTrigger() takes.
constexpr std::array kTriggers{KitchenPrintTrigger::onAccept, KitchenPrintTrigger::onArrival, KitchenPrintTrigger::manual};

} // namespace

PrintersSectionModel::PrintersSectionModel(QObject* parent) : PrintersSectionModel(HostProviders::instance(), parent) {}

PrintersSectionModel::PrintersSectionModel(HostProviders& host, QObject* parent)
    : QObject(parent), m_host(host), m_printerRows(new KeyedRows({"entry"}, this))
{
    // The menu matters as well as the settings: a row's line names the printer's categories, so it
    // can change while the printer does not.
    for (LiveStore* store : {host.printSettingsStore(), host.menuStore()})
        connect(store, &LiveStore::changed, this, &PrintersSectionModel::refresh);
    connect(host.session(), &StaffSession::changed, this, &PrintersSectionModel::refresh);
    // Stores read before this model was made may not signal again, so the rows are filled once
    // here.
    refresh();
}

void PrintersSectionModel::refresh()
{
    // Rows are synced before the signal, so a listener to changed() finds printerRows already in
    // step with printers().
    m_printerRows->sync(entryRows(printers(), QStringLiteral("id")));
    Q_EMIT changed();
}

bool PrintersSectionModel::loaded() const
{
    // printers() is also empty while either store is unread, so an empty list means "no printers"
    // only once this is true.
    return m_host.printSettings().current() && m_host.menu().current();
}

QString PrintersSectionModel::error() const
{
    const QString settings = m_host.printSettingsStore()->error();
    return settings.isEmpty() ? m_host.menuStore()->error() : settings;
}

bool PrintersSectionModel::canManage() const
{
    return m_host.session()->canManage();
}

int PrintersSectionModel::trigger() const
{
    const auto& settings = m_host.printSettings().current();
    const KitchenPrintTrigger stored = settings ? settings->trigger : KitchenPrintTrigger::onAccept;
    // A stored onArrival gives 1. A value missing from kTriggers would give 3, one past the last
    // index, so a new trigger must be added to the array too.
    return int(std::ranges::find(kTriggers, stored) - kTriggers.begin());
}

QString PrintersSectionModel::language() const
{
    const auto& settings = m_host.printSettings().current();
    return settings ? settings->language : QStringLiteral("mn");
}

QVariantList PrintersSectionModel::printers() const
{
    const auto& settings = m_host.printSettings().current();
    const auto& menu = m_host.menu().current();
    QVariantList out;
    if (!settings || !menu)
        return out;
    // The line is read by staff on screen, so it uses the staff language and not the print
    // language stored in the settings.
    for (const PrinterConfig& p : settings->printers)
        out.append(QVariantMap{{QStringLiteral("id"), p.id},
                               {QStringLiteral("name"), p.name},
                               {QStringLiteral("line"), printerLine(p, menu->categories, currentStaffLanguage())}});
    return out;
}

std::optional<PrinterConfig> PrintersSectionModel::printer(const QString& id) const
{
    const auto& settings = m_host.printSettings().current();
    if (!settings)
        return std::nullopt;
    // The printer is returned as a copy, so a flow can keep it across a wait while the stored list
    // changes.
    const auto found = std::ranges::find(settings->printers, id, &PrinterConfig::id);
    return found == settings->printers.end() ? std::nullopt : std::optional(*found);
}

QCoro::Task<> PrintersSectionModel::save(std::function<void(PrintSettings&)> change)
{
    // Until the stored settings are read, a change would replace them with the empty list shown.
    const auto& current = m_host.printSettings().current();
    if (!current)
        co_return;
    // The copy is taken when saving and not when a dialog opened, so changes stored meanwhile are
    // kept.
    PrintSettings settings = *current;
    change(settings);
    HostCore& core = m_host.core();
    auto saving = savePrintSettings(core.database, core.printing, std::move(settings), m_host.staffId());
    co_await saving;
}

void PrintersSectionModel::setTrigger(QQuickItem* context, int index)
{
    // The check comes before the cast to an unsigned index, where -1 would become a huge number.
    if (index < 0 || index >= int(kTriggers.size()))
        return;
    runAction(this, QStringLiteral("setTrigger %1").arg(index), [this, context, trigger = kTriggers[std::size_t(index)]] {
        return guard(QPointer<QObject>(context), save([trigger](PrintSettings& s) { s.trigger = trigger; }));
    });
}

void PrintersSectionModel::setLanguage(QQuickItem* context, const QString& code)
{
    runAction(this, QStringLiteral("setLanguage ") + code, [=, this] {
        return guard(QPointer<QObject>(context), save([code](PrintSettings& s) { s.language = code; }));
    });
}

void PrintersSectionModel::testPrint(QQuickItem* context, const QString& id)
{
    const std::optional<PrinterConfig> found = printer(id);
    HostCore* core = m_host.openCore();
    if (!found || !core)
        return;
    spawn(m_testPrinting.runBusy([context = QPointer<QObject>(context), &printing = core->printing, p = *found] {
        return printWithFeedback(context, [&printing, p] { return printing.testPrint(p); });
    }));
}

void PrintersSectionModel::edit(QQuickItem* context, const QString& id)
{
    runAction(this, QStringLiteral("edit") + u' ' + id, [=, this] { return editFlow(this, context, id); });
}

QCoro::Task<> PrintersSectionModel::editFlow(QPointer<PrintersSectionModel> self, QPointer<QQuickItem> context, QString id)
{
    const auto& menu = self->m_host.menu().current();
    if (!menu)
        co_return;
    // An empty id means a new printer. An id that is no longer stored ends the flow below, so an
    // edit never turns into an addition.
    const std::optional<PrinterConfig> old = id.isEmpty() ? std::nullopt : self->printer(id);
    if (!id.isEmpty() && !old)
        co_return;
    // The dialog gets only a raw pointer, so this frame must own the draft until the answer has
    // arrived and config() has been read.
    auto draft = std::make_unique<PrinterDraft>(self->m_host, old, menu->categories);
    auto asking = openDialog(context, QStringLiteral("Ostrel.Printers.PrinterDialog"),
                             {{QStringLiteral("draft"), QVariant::fromValue(draft.get())}});
    const std::optional<QVariant> answer = co_await asking;
    const std::optional<PrinterConfig> made = draft->config();
    if (!answer || !made || !self || !context)
        co_return;
    // If the edited printer was removed while the dialog was open, replace_if finds no match and
    // the printer does not come back.
    auto saving = guard(QPointer<QObject>(context.data()), self->save([made = *made, added = !old](PrintSettings& s) {
        if (added)
            s.printers.push_back(made);
        else
            std::ranges::replace_if(s.printers, [&](const PrinterConfig& p) { return p.id == made.id; }, made);
    }));
    co_await saving;
}

void PrintersSectionModel::remove(QQuickItem* context, const QString& id)
{
    runAction(this, QStringLiteral("remove") + u' ' + id, [=, this] { return removeFlow(this, context, id); });
}

QCoro::Task<> PrintersSectionModel::removeFlow(QPointer<PrintersSectionModel> self, QPointer<QQuickItem> context, QString id)
{
    const std::optional<PrinterConfig> gone = self->printer(id);
    if (!gone)
        co_return;
    auto asking = confirm(context, hs(QStringLiteral("Remove printer {name}?"), {{"name", gone->name}}),
                          hs(QStringLiteral("Nothing prints there any more.")), hs(QStringLiteral("Remove")), {}, true);
    const bool confirmed = co_await asking;
    if (!confirmed || !self || !context)
        co_return;
    // Matching by id keeps this right if the list was reordered during the question; an id already
    // gone changes nothing.
    auto saving = guard(QPointer<QObject>(context.data()),
                        self->save([id](PrintSettings& s) { std::erase_if(s.printers, [&](const PrinterConfig& p) { return p.id == id; }); }));
    co_await saving;
}

} // namespace ostrel
