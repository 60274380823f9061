// The QR codes tab over the guest service, the print service and the host's live lists.
#include "host/ui/printers/qr_section_model.h"

#include "core/async/task.h"
#include "core/refused_action.h"
#include "host/printing/prepared_tickets.h"
#include "host/services/floor/floor_queries.h"
#include "host/services/guests/guest_changes.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/kit/error_text.h"
#include "host/ui/kit/files.h"
#include "host/ui/kit/guard.h"
#include "host/ui/kit/screen_action.h"
#include "host/ui/printers/printer_rules.h"
#include "host/ui/root/host_providers.h"
#include "host/ui/root/link_address.h"
#include "platform/durable_files.h"

#include <QDir>

#include <algorithm>
#include <iterator>

namespace ostrel {
namespace {

// Supplies the QR codes tab with table links, the guest Wi-Fi card and this computer's addresses,
// and prints or saves the sign and table cards. load() fills m_wifi once, readNetwork() keeps the
// addresses fresh, and every later change to the card comes back through stored(). sign() and
// cards() build the tickets, and both the printing and the picture flows start from them. A wait
// can outlast the tab, so the flows work on copied values and check a QPointer before touching the
// model again.
constexpr const char* kNoWifiName = "Enter the Wi-Fi name first";

// A table missing from the map is a normal case: it gives an empty floor name for
// tableDisplayName() instead of an error.
QString floorNameOf(const std::map<std::int64_t, QString>& names, std::int64_t tableId)
{
    const auto found = names.find(tableId);
    return found == names.end() ? QString() : found->second;
}

} // namespace

QrSectionModel::QrSectionModel(QObject* parent) : QrSectionModel(HostProviders::instance(), parent) {}

QrSectionModel::QrSectionModel(HostProviders& host, QObject* parent) : QObject(parent), m_host(host)
{
    for (LiveStore* store : {host.tablesStore(), host.tableFloorNamesStore()})
        connect(store, &LiveStore::changed, this, &QrSectionModel::changed);
    connect(host.session(), &StaffSession::changed, this, &QrSectionModel::changed);
    connect(&host, &HostProviders::linkChanged, this, &QrSectionModel::changed);
    connect(&host, &HostProviders::guestCodesChanged, this, &QrSectionModel::changed);
    // The computer can join or leave a network while the tab is open, so every tick reads the
    // addresses again; readNetwork() signals only when something differs.
    connect(&host, &HostProviders::clockChanged, this, [this] { spawn(readNetwork()); });
    // The first load() ends without reading when the core is not open, so a change of core tries
    // again.
    connect(&host, &HostProviders::coreChanged, this, [this] { spawn(load()); });
    spawn(load());
    spawn(readNetwork());
}

QCoro::Task<> QrSectionModel::load()
{
    HostCore* core = m_host.openCore();
    // A card already held ends the call, so a later change of core neither replaces it nor fires
    // wifiRead again.
    if (!core || m_wifi)
        co_return;
    QPointer<QrSectionModel> self(this);
    try {
        auto reading = core->guests.wifi();
        const GuestWifi card = co_await reading;
        if (!self)
            co_return;
        m_wifi = card;
    } catch (...) {
        if (!self)
            co_return;
        // m_wifi stays empty after a failure, so loaded() stays false, the writing actions stay
        // blocked and a later change of core can read again.
        m_loadError = errorText(std::current_exception());
    }
    // The name and password properties follow this signal alone. changed() also fires for tables,
    // sessions and network changes, which must not reset what is being typed.
    Q_EMIT wifiRead();
    Q_EMIT changed();
}

QCoro::Task<> QrSectionModel::readNetwork()
{
    QPointer<QrSectionModel> self(this);
    // Both reads are requested before the first wait, so the second need not begin only after the
    // first has finished.
    auto listing = m_host.addressSource().guestLinks();
    auto reading = m_host.addressSource().details();
    QStringList addresses = co_await listing;
    std::vector<AddressInfo> details = co_await reading;
    // An empty optional never equals a list, so the first result is kept and signalled even when
    // no address was found. After that, an unchanged result signals nothing.
    if (!self || (addresses == m_addresses && details == m_details))
        co_return;
    m_addresses = std::move(addresses);
    m_details = std::move(details);
    Q_EMIT changed();
}

bool QrSectionModel::canManage() const
{
    return m_host.session()->canManage();
}

QVariantList QrSectionModel::tables() const
{
    const auto& tables = m_host.tables().current();
    const auto& floorNames = m_host.tableFloorNames().current();
    const QVariantMap codes = m_host.guestCodes();
    const QString address = cardAddress();
    QVariantList out;
    if (!tables)
        return out;
    for (const DiningTable& table : *tables) {
        // The codes are keyed by the id as text, so table 12 is looked up as "12"; a missing key
        // gives an empty code and so an empty link.
        const QString code = codes.value(QString::number(table.id)).toString();
        const QString name = tableDisplayName(table.label, floorNames ? floorNameOf(*floorNames, table.id) : QString());
        // The link uses the same cardAddress() and port() that printCards() and saveCards() pass
        // on, so the screen and the cards agree.
        out.append(QVariantMap{{QStringLiteral("id"), qint64(table.id)},
                               {QStringLiteral("name"), name},
                               {QStringLiteral("title"), hs(QStringLiteral("Table {table}"), {{"table", name}})},
                               {QStringLiteral("link"), code.isEmpty() ? QString() : GuestService::menuLink(address, port(), code)}});
    }
    return out;
}

QString QrSectionModel::cardAddress() const
{
    // The ostrel:: prefix is needed because the member of the same name hides the free function.
    // An unread card counts as having no stored address.
    return ostrel::cardAddress(m_wifi ? m_wifi->address : QString(), addresses());
}

bool QrSectionModel::opensOnlyHere() const
{
    // Until the stored address and this computer's addresses are read, the card address is only
    // the fallback, and warning about it would flash the notice on every visit.
    return m_wifi && m_addresses && ostrel::opensOnlyHere(cardAddress());
}

QStringList QrSectionModel::addresses() const
{
    // Not yet read and none found look the same here; opensOnlyHere() and moved() use m_addresses
    // itself to tell them apart.
    return m_addresses.value_or(QStringList());
}

int QrSectionModel::port() const
{
    return m_host.linkPort();
}

QStringList QrSectionModel::moved() const
{
    const auto pair = movedCards(m_wifi ? m_wifi->address : QString(), m_addresses);
    return pair ? QStringList{pair->saved, pair->current} : QStringList();
}

QVariant QrSectionModel::details() const
{
    const QString address = cardAddress();
    const auto found = std::ranges::find(m_details, address, &AddressInfo::address);
    // A stored address that this computer no longer has matches no entry. The nullptr value
    // reaches QML as null, where an empty QVariant would be undefined.
    if (found == m_details.end())
        return QVariant::fromValue(nullptr);
    return QVariantMap{{QStringLiteral("gateway"), found->gateway.value_or(QString())},
                       {QStringLiteral("mac"), found->mac.value_or(QString())},
                       {QStringLiteral("fixed"), found->fixed}};
}

GuestWifi QrSectionModel::typed(const QString& name, const QString& password) const
{
    // Starting from the stored card keeps its address and reserved mark. Only the name is trimmed,
    // since spaces at the ends of a password can be part of it.
    GuestWifi card = m_wifi.value_or(GuestWifi{});
    card.name = name.trimmed();
    card.password = password;
    return card;
}

std::vector<DiningTable> QrSectionModel::chosenTables(qint64 tableId) const
{
    std::vector<DiningTable> out;
    // Any negative id selects all tables, in the store's order. An unknown id, or tables not yet
    // read, gives an empty list.
    if (const auto& tables = m_host.tables().current())
        std::ranges::copy_if(*tables, std::back_inserter(out), [&](const DiningTable& t) { return tableId < 0 || t.id == tableId; });
    return out;
}

void QrSectionModel::stored(const GuestWifi& card)
{
    m_wifi = card;
    m_host.refreshGuestWifi();
    // Only changed() is sent, so choosing an address, for example, does not make the name and
    // password properties announce themselves.
    Q_EMIT changed();
}

QCoro::Task<Ticket> QrSectionModel::sign(HostCore& core, GuestWifi typed)
{
    auto naming = core.settings.restaurant();
    const RestaurantSettings restaurant = co_await naming;
    auto reading = core.printing.settings();
    const PrintSettings print = co_await reading;
    // The ticket is made from the typed values, not the stored ones, so a sign can be printed
    // before it is saved.
    const std::optional<Ticket> ticket = wifiSignTicket(print.language, restaurant.name, typed);
    if (!ticket)
        throw RefusedAction(kNoWifiName);
    co_return *ticket;
}

QCoro::Task<std::vector<Ticket>> QrSectionModel::cards(HostCore& core, std::vector<DiningTable> tables, QString address, int port)
{
    // This check comes before any reading, so no ticket is made with an address that phones can't
    // open.
    if (ostrel::opensOnlyHere(address))
        throw RefusedAction(kNoNetworkAddressText);
    auto coding = core.guests.codes();
    // The codes come from the guest service at this moment and not from the host's list behind
    // tables(), so a card does not depend on that list being fresh.
    const std::vector<TableCode> codes = co_await coding;
    auto naming = core.settings.restaurant();
    const RestaurantSettings restaurant = co_await naming;
    auto floors = core.floorPlan.tableFloorNames();
    const std::map<std::int64_t, QString> floorNames = co_await floors;
    auto reading = core.printing.settings();
    const QString language = (co_await reading).language;
    std::vector<Ticket> out;
    for (const DiningTable& table : tables) {
        const auto code = std::ranges::find(codes, table.id, &TableCode::tableId);
        // One table without a code stops the whole batch. Callers get tickets only when all are
        // made, so no part of the batch is printed or written.
        if (code == codes.end())
            throw RefusedAction(floor::kTableGone);
        out.push_back(qrCardTicket(language, GuestService::menuLink(address, port, code->code), restaurant.name,
                                   tableDisplayName(table.label, floorNameOf(floorNames, table.id))));
    }
    co_return out;
}

QString QrSectionModel::folder()
{
    const QString path = QDir(downloadsFolder()).filePath(QString::fromLatin1(kFolderName));
    // mkpath also succeeds when the folder already exists, so this throws only when it can't be
    // made.
    if (!QDir().mkpath(path))
        throw std::runtime_error("Could not make the folder " + path.toStdString());
    return path;
}

void QrSectionModel::save(QQuickItem* context, const QString& name, const QString& password)
{
    runAction(this, QStringLiteral("save ") + name, [this, context, card = typed(name, password)] {
        // Only the two typed fields are copied onto the card being changed, so its address and
        // reserved mark stay as stored.
        return storeWifi(this, m_host.openCore(), [card](GuestWifi& w) {
            w.name = card.name;
            w.password = card.password;
        }, context, true);
    });
}

QCoro::Task<> QrSectionModel::storeWifi(QPointer<QrSectionModel> self, HostCore* core, std::function<void(GuestWifi&)> change,
                                        QPointer<QObject> context, bool toast)
{
    // Until the stored card is read, the screen shows an empty name and password, and saving those
    // would overwrite the real ones.
    if (!self || !self->loaded() || !core)
        co_return;
    // The member is read before the wait, so the change is recorded for whoever started it even if
    // someone else signs in meanwhile.
    const std::optional<std::int64_t> actor = self->m_host.staffId();
    try {
        auto storing = changeWifi(core->database, core->activity, std::move(change), actor);
        const GuestWifi card = co_await storing;
        // The write stands even if the tab has closed; only the update of this model's copy is
        // skipped.
        if (self)
            self->stored(card);
    } catch (...) {
        showError(context, std::current_exception());
        // Returning here keeps the "Saved" toast from following an error.
        co_return;
    }
    if (toast)
        showToast(context, hs(QStringLiteral("Saved")));
}

void QrSectionModel::printSign(QQuickItem* context, const QString& name, const QString& password)
{
    HostCore* core = m_host.openCore();
    // typed() builds on the stored card, so the sign has to wait until that is read.
    if (!core || !loaded())
        return;
    spawn(m_printing.runBusy([context = QPointer<QObject>(context), core, card = typed(name, password)] {
        return printWithFeedback(context, [core, card] {
            // This coroutine takes its values as parameters, which are copied into its frame.
            // Captures would live in the lambda object, which is gone once the call expression
            // ends, while the coroutine may still be waiting.
            return [](HostCore* core, GuestWifi card) -> QCoro::Task<> {
                auto making = sign(*core, card);
                Ticket ticket = co_await making;
                auto printing = core->printing.printTickets({std::move(ticket)});
                co_await printing;
            }(core, card);
        });
    }));
}

void QrSectionModel::saveSign(QQuickItem* context, const QString& name, const QString& password)
{
    HostCore* core = m_host.openCore();
    if (!core || !loaded())
        return;
    runAction(this, QStringLiteral("saveSign ") + name,
              [core, context, card = typed(name, password)] { return saveSignFlow(core, card, context); });
}

QCoro::Task<> QrSectionModel::saveSignFlow(HostCore* core, GuestWifi typed, QPointer<QObject> context)
{
    auto making = sign(*core, typed);
    const Ticket ticket = co_await making;
    // The sign is made first, so a blank name is refused before any folder is created.
    const QString path = folder();
    writeReplacing(QDir(path).filePath(QString::fromLatin1(kSignFile)),
                   core->printing.picture(ticket, PrintService::kPictureWidthDots, kPictureScale));
    showToast(context, hs(QStringLiteral("Saved to {path}"), {{"path", path}}), QStringLiteral("download_done"));
}

QCoro::Task<> QrSectionModel::remember(HostCore* core, QString address)
{
    QPointer<QrSectionModel> self(this);
    auto remembering = rememberCardAddress(core->database, core->activity, address);
    const GuestWifi card = co_await remembering;
    // An unchanged card causes no refresh and no signal, so printing again with the same address
    // leaves the screen alone.
    if (self && self->m_wifi && *self->m_wifi != card)
        self->stored(card);
}

void QrSectionModel::printCards(QQuickItem* context, qint64 tableId)
{
    HostCore* core = m_host.openCore();
    if (!core)
        return;
    // Tables, address and port are fixed at the click, so a network change during printing can't
    // mix two addresses in a batch, and the address remembered is the one printed.
    spawn(m_printing.runBusy([context = QPointer<QObject>(context), self = QPointer(this), core, tables = chosenTables(tableId),
                              address = cardAddress(), port = port()] {
        return printWithFeedback(context, [self, core, tables, address, port] {
            return printCardsFlow(self, core, tables, address, port);
        });
    }));
}

QCoro::Task<> QrSectionModel::printCardsFlow(QPointer<QrSectionModel> self, HostCore* core, std::vector<DiningTable> tables,
                                             QString address, int port)
{
    auto making = cards(*core, std::move(tables), address, port);
    std::vector<Ticket> tickets = co_await making;
    auto printing = core->printing.printTickets(std::move(tickets));
    co_await printing;
    // This is reached only when printing did not throw, so an address is remembered only for cards
    // that were sent to print.
    if (self) {
        auto remembering = self->remember(core, address);
        co_await remembering;
    }
}

void QrSectionModel::saveCards(QQuickItem* context, qint64 tableId)
{
    HostCore* core = m_host.openCore();
    if (!core)
        return;
    runAction(this, QStringLiteral("saveCards ") + QString::number(tableId), [this, core, context, tableId] {
        return saveCardsFlow(this, core, chosenTables(tableId), cardAddress(), port(), context);
    });
}

QCoro::Task<> QrSectionModel::saveCardsFlow(QPointer<QrSectionModel> self, HostCore* core, std::vector<DiningTable> tables,
                                            QString address, int port, QPointer<QObject> context)
{
    const QString path = folder();
    // The tables are copied into cards() and not moved, because the file names below are built
    // from them too.
    auto making = cards(*core, tables, address, port);
    const std::vector<Ticket> tickets = co_await making;
    auto floors = core->floorPlan.tableFloorNames();
    const std::map<std::int64_t, QString> floorNames = co_await floors;
    std::vector<CardName> names;
    // Names follow the order of the tables, as the tickets do, so one index serves both: for
    // tables 3 and 7, tickets[0] and files[0] both belong to table 3.
    for (const DiningTable& table : tables)
        names.push_back({table.id, tableDisplayName(table.label, floorNameOf(floorNames, table.id))});
    const QStringList files = cardFileNames(names);
    for (std::size_t i = 0; i < tickets.size(); ++i)
        writeReplacing(QDir(path).filePath(files[qsizetype(i)]),
                       core->printing.picture(tickets[i], PrintService::kPictureWidthDots, kPictureScale));
    if (self) {
        auto remembering = self->remember(core, address);
        co_await remembering;
    }
    showToast(context, hs(QStringLiteral("Saved to {path}"), {{"path", path}}), QStringLiteral("download_done"));
}

void QrSectionModel::renew(QQuickItem* context, qint64 tableId)
{
    const QVariantList rows = tables();
    const auto found = std::ranges::find_if(rows, [&](const QVariant& row) { return row.toMap().value("id").toLongLong() == tableId; });
    // The row supplies the name for the question; an id that is no longer listed does nothing.
    if (found != rows.end()) {
        runAction(this, QStringLiteral("renew ") + QString::number(tableId),
                  [this, context, tableId, name = found->toMap().value("name").toString()] { return renewFlow(this, context, tableId, name); });
    }
}

QCoro::Task<> QrSectionModel::renewFlow(QPointer<QrSectionModel> self, QPointer<QQuickItem> context, qint64 tableId, QString name)
{
    auto asking = confirm(context, hs(QStringLiteral("New QR code for table {table}?"), {{"table", name}}),
                          hs(QStringLiteral("The old card stops working, and phones that used it must scan the new one.")),
                          hs(QStringLiteral("Make new code")), {}, true);
    const bool confirmed = co_await asking;
    // The core is fetched after the answer, since it may have closed or changed while the question
    // was open.
    HostCore* core = self ? self->m_host.openCore() : nullptr;
    if (!confirmed || !self || !context || !core)
        co_return;
    // As in printSign(), the inner coroutine captures nothing and gets its values as parameters,
    // so they last through its waits.
    auto renewing = guard(QPointer<QObject>(context.data()),
                          [](HostCore* core, std::int64_t id, std::optional<std::int64_t> actor) -> QCoro::Task<> {
                              auto making = renewTableCode(core->database, core->guests, id, actor);
                              co_await making;
                          }(core, tableId, self->m_host.staffId()));
    co_await renewing;
    // tables() builds its links from the host's codes, so these are refreshed for the new code to
    // appear.
    if (self)
        self->m_host.refreshGuestCodes();
}

void QrSectionModel::chooseAddress(QQuickItem* context, const QString& address)
{
    runAction(this, QStringLiteral("chooseAddress ") + address, [=, this] {
        return storeWifi(this, m_host.openCore(), [address](GuestWifi& w) {
            // The reserved mark belongs to one address: choosing the same one again keeps it,
            // choosing another clears it. The comparison must come before the assignment, or the
            // two would always be equal.
            if (w.address != address)
                w.reserved = false;
            w.address = address;
        }, context, false);
    });
}

void QrSectionModel::markReserved(QQuickItem* context)
{
    runAction(this, QStringLiteral("markReserved"), [=, this] {
        // Only the mark is set, so it applies to whichever address the stored card holds when the
        // change runs.
        return storeWifi(this, m_host.openCore(), [](GuestWifi& w) { w.reserved = true; }, context, true);
    });
}

void QrSectionModel::openRouter(const QString& gateway)
{
    // details() gives an empty gateway when none is known, and then there is no page to open.
    if (!gateway.isEmpty())
        openWithWindows(QStringLiteral("http://") + gateway);
}

} // namespace ostrel
