// The host's providers: opening the core and the guest server, the set-up flag, the clocks, the
// guest link's address and the live lists the screens show.
#include "host_providers.h"

#include "core/async/error_hook.h"
#include "core/async/task.h"
#include "host/services/menu/sample_menu.h"
#include "host/services/staff/error_log.h"
#include "host/ui/kit/qml_singleton.h"
#include "recovery_dialogs.h"
#include "start_error.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>

namespace ostrel {

// The stores are made before any core exists; their sources are kept as functions and take the
// core as a parameter, so the same stores serve one core after another. The initialisers rely on
// the members' declared order: m_memoryConfig, then m_ownConfig around it, then m_config pointing
// at that.
HostProviders::HostProviders(QObject* parent)
    : QObject(parent), m_session(new StaffSession(*this, this)), m_ownConfig(std::make_unique<DeviceConfigNotifier>(m_memoryConfig)),
      m_config(m_ownConfig.get())
{
    m_restaurant = addStore<RestaurantSettings>([](HostCore& c) { return c.settings.watchRestaurant(); });
    m_menu = addStore<MenuSnapshot>([](HostCore& c) { return c.menu.watchMenu(); });
    m_tables = addStore<std::vector<DiningTable>>([](HostCore& c) { return c.floor.watchTablesList(); });
    // Every open order with its lines, or every table: only while a screen shows them.
    m_overview = addStore<std::vector<TableOverview>>([](HostCore& c) { return c.floor.watchOverview(); },
                                                      LiveStore::Listening::whileUsed);
    // Two types, because the stream gives changes to the open orders while the store holds the
    // whole list.
    m_openOrders = addStore<std::vector<Order>, OpenOrdersChange>([](HostCore& c) { return c.floor.watchOpenOrderChanges(); },
                                                                  LiveStore::Listening::whileUsed);
    m_newOrderCount = addStore<int>([](HostCore& c) { return c.floor.watchNewOrderCount(); });
    m_openRequests = addStore<std::vector<ServiceRequest>>([](HostCore& c) { return c.floor.watchOpenRequests(); });
    m_floors = addStore<std::vector<RestaurantFloor>>([](HostCore& c) { return c.floorPlan.watchFloors(); });
    m_tableFloorNames =
        addStore<std::map<std::int64_t, QString>>([](HostCore& c) { return c.floorPlan.watchTableFloorNames(); });
    m_printSettings = addStore<PrintSettings>([](HostCore& c) { return c.printing.watchSettings(); });
    m_presence = addStore<std::vector<TablePresence>>([](HostCore& c) { return c.social.watchPresence(); });
    m_publicChat = addStore<std::vector<ChatMessage>>([](HostCore& c) { return c.social.watchPublic(); });
    m_staffChat = addStore<std::vector<ChatMessage>>([](HostCore& c) { return c.social.watchStaffMessages(); });
    m_reportedChat = addStore<std::vector<ChatMessage>>([](HostCore& c) { return c.social.watchReported(); });
    m_songs = addStore<std::vector<SongRequest>>([](HostCore& c) { return c.songs.watch(); });
    m_trivia = addStore<std::optional<TriviaStatus>>([](HostCore& c) { return c.trivia.watch(); });
    m_triviaQuestions = addStore<std::vector<TriviaQuestion>>([](HostCore& c) { return c.trivia.watchQuestions(); });
    m_promotions = addStore<std::vector<Promotion>>([](HostCore& c) { return c.promotions.watchAll(); });
    m_staffList = addStore<std::vector<StaffRow>>([](HostCore& c) { return c.staff.watchStaff(); });

    m_clockTimer.setInterval(kClockMs);
    // Neither timer starts here: this one waits for run() or a first read of clock(), the seconds
    // timer for a first read of seconds().
    connect(&m_clockTimer, &QTimer::timeout, this, [this] {
        m_clock = QDateTime::currentDateTime();
        Q_EMIT clockChanged();
        spawn(readAddresses());
    });
    m_secondsTimer.setInterval(kSecondsMs);
    connect(&m_secondsTimer, &QTimer::timeout, this, [this] {
        m_seconds = QDateTime::currentDateTime();
        Q_EMIT secondsChanged();
    });
}

HostProviders::~HostProviders() = default;

HostProviders* HostProviders::create(QQmlEngine*, QJSEngine*)
{
    return &instance();
}

HostProviders& HostProviders::instance()
{
    return *cppOwnedSingleton<HostProviders>();
}

// The store is a child of this object, which deletes it, and its entry in m_stores is how
// setCore() and closeCurrent() reach it. A store left out of that list would not follow a change
// of core.
template <typename T, typename Given>
StreamStore<T, Given>* HostProviders::addStore(typename StreamStore<T, Given>::Source source, LiveStore::Listening listening)
{
    auto* store = new StreamStore<T, Given>(std::move(source), this, listening);
    m_stores.push_back(store);
    return store;
}

// The map's operator[] puts a null pointer under a new id, which marks a store still to be made.
// Later calls for that id return the same store, across changes of core too.
StreamStore<std::optional<TableOverview>>& HostProviders::tableOverview(std::int64_t tableId)
{
    auto& store = m_tableOverviews[tableId];
    if (!store) {
        store = addStore<std::optional<TableOverview>>(
            [tableId](HostCore& c) { return c.floor.watchTableOverview(tableId); }, LiveStore::Listening::whileUsed);
        // setCore() may have run long before this store was made, so it is given the present core
        // here; without one it gets null and waits for setCore().
        store->follow(m_core.get());
    }
    return *store;
}

// Null goes back to the in-memory preferences. The notifier is not owned and must outlive its use
// here; no values are carried over between the two.
void HostProviders::setDeviceConfig(DeviceConfigNotifier* config)
{
    m_config = config ? config : m_ownConfig.get();
    Q_EMIT deviceConfigChanged();
}

bool HostProviders::sidebarCollapsed() const
{
    return m_config->state().sidebarCollapsed;
}

void HostProviders::setSidebarCollapsed(bool collapsed)
{
    m_config->setSidebarCollapsed(collapsed);
    Q_EMIT deviceConfigChanged();
}

QDateTime HostProviders::clock()
{
    if (!m_clockTimer.isActive())
        m_clockTimer.start();
    return m_clock;
}

// The one-second tick costs nothing until something reads the time; from then on it runs until
// shutDown().
QDateTime HostProviders::seconds()
{
    if (!m_secondsTimer.isActive())
        m_secondsTimer.start();
    return m_seconds;
}

// A QCoro task runs at once up to its first wait, so the phase is already starting when this
// returns and a second call is ignored. After a failure the phase is failed, not idle, so
// tryAgain() is the way on.
void HostProviders::start()
{
    if (m_phase != StartPhase::idle)
        return;
    spawn(run(++m_coreNumber));
}

void HostProviders::tryAgain()
{
    // Raised before anything is closed, so that a run or read still waiting sees that it has been
    // overtaken and drops its result.
    const int generation = ++m_coreNumber;
    setPhase(StartPhase::starting);
    // The lambda is gone once this returns, so the coroutine keeps its values as parameters.
    spawn([](HostProviders* self, int generation) -> QCoro::Task<> {
        auto closing = self->closeCurrent();
        co_await closing;
        auto running = self->run(generation);
        co_await running;
    }(this, generation));
}

QCoro::Task<> HostProviders::shutDown()
{
    // The new number makes a start in progress give up, and the stopped timers begin no more
    // address reads while the host closes. The idle phase at the end lets start() open a core
    // again.
    ++m_coreNumber;
    m_clockTimer.stop();
    m_secondsTimer.stop();
    auto closing = closeCurrent();
    co_await closing;
    setPhase(StartPhase::idle);
}

QCoro::Task<HostCore*> HostProviders::waitForCore()
{
    // The signal also fires when a core goes, so the pointer is tested again after each one. The
    // caller gets a borrowed pointer, good until that core is closed.
    while (!m_core) {
        auto changing = qCoro(this, &HostProviders::coreChanged);
        co_await changing;
    }
    co_return m_core.get();
}

HostCore& HostProviders::core() const
{
    if (!m_core)
        throw std::logic_error("The host core is not open");
    return *m_core;
}

QCoro::Task<> HostProviders::run(int generation)
{
    setPhase(StartPhase::starting);
    try {
        auto opening = HostCore::open(dataFolder(), m_options.speakers);
        std::unique_ptr<HostCore> core = co_await opening;
        // Example: run 1 waits for its core when tryAgain() raises the number to 2. Once the core
        // opens, 1 differs from 2, so the core is disposed here without having been shown to the
        // screens.
        if (generation != m_coreNumber) {
            auto disposing = core->dispose();
            co_await disposing;
            co_return;
        }
        // From here the core belongs to m_core. If the server then fails to start, the core stays
        // open under the failed phase, and closeCurrent() disposes it on the next try or at
        // shutdown.
        setCore(std::move(core));
        // Not awaited, so the server need not wait for the upgrade. m_upgrading is set before this
        // line returns, so a close that follows knows to wait.
        spawn(upgradeSampleMenu());
        // Stored before its start is awaited, so that closeCurrent() can find and stop a server
        // that is still starting.
        m_server = std::make_unique<HostServer>(m_core->serverServices(), m_options.server);
        auto starting = m_server->start();
        co_await starting;
    } catch (...) {
        // The failure of an overtaken run stays silent, as the phase now belongs to a newer start
        // or to the shutdown.
        if (generation == m_coreNumber)
            setPhase(StartPhase::failed, startErrorText(std::current_exception(), dataFolder()));
        co_return;
    }
    if (generation != m_coreNumber)
        co_return;
    // The phase comes before linkChanged because server() gives null in other phases, and link()
    // would then find no port.
    setPhase(StartPhase::running);
    Q_EMIT linkChanged();
    spawn(readSetupDone(generation));
    spawn(readGuestWifi(generation));
    spawn(readAddresses());
    // The addresses are read again on every tick of the 30-second clock.
    if (!m_clockTimer.isActive())
        m_clockTimer.start();
}

// Failures are logged and go no further, so the flag is cleared and upgradeEnded sent either way.
// closeCurrent() waits for that signal and would otherwise hang.
QCoro::Task<> HostProviders::upgradeSampleMenu()
{
    m_upgrading = true;
    try {
        auto upgrading = m_core->menu.upgradeSampleMenu(bundledSamplePhotos(m_core->images));
        co_await upgrading;
    } catch (...) {
        ErrorLog::report(QStringLiteral("Sample menu upgrade failed: ") + errorMessage(std::current_exception()));
    }
    m_upgrading = false;
    Q_EMIT upgradeEnded();
}

QCoro::Task<> HostProviders::closeCurrent()
{
    // The upgrade works on the core's database; it ends before the core goes.
    while (m_upgrading) {
        auto ending = qCoro(this, &HostProviders::upgradeEnded);
        co_await ending;
    }
    // m_core becomes null before anyone is told, so listeners that ask openCore() during the
    // signals below get none. The core itself lives on in the local until this coroutine ends.
    std::unique_ptr<HostCore> core = std::exchange(m_core, nullptr);
    if (core) {
        m_tablesWatch.cancel();
        for (LiveStore* store : m_stores)
            store->follow(nullptr);
        Q_EMIT coreChanged();
    }
    // The server works on the core's services, so it is stopped and destroyed before the core is
    // disposed.
    if (m_server) {
        auto stopping = m_server->stop();
        co_await stopping;
        m_server.reset();
    }
    if (core) {
        auto disposing = core->dispose();
        co_await disposing;
        // Loads cancelled above may still resume once on the loop.
        QTimer settle;
        // A timer of zero milliseconds fires on a coming pass of the event loop, which gives those
        // loads their turn while the core object still exists.
        settle.setSingleShot(true);
        settle.start(0);
        co_await settle;
    }
    // What was read from the core is forgotten. m_addresses stays, since it describes this
    // computer and not the core.
    m_wifi.reset();
    m_guestCodes.clear();
    m_setup = SetupPhase::unknown;
    Q_EMIT setupChanged();
    Q_EMIT linkChanged();
    Q_EMIT guestCodesChanged();
}

// m_core is set first, so that stores and coreChanged listeners find the new core when they ask
// for it.
void HostProviders::setCore(std::unique_ptr<HostCore> core)
{
    m_core = std::move(core);
    for (LiveStore* store : m_stores)
        store->follow(m_core.get());
    // A change in the tables reads the guest codes again; run() does not read them itself. The
    // subscription is kept so that closeCurrent() can cancel it.
    m_tablesWatch = m_core->floor.watchTablesList().listen([this](const std::vector<DiningTable>&) { refreshGuestCodes(); });
    Q_EMIT coreChanged();
}

// Leaving out the error clears the last message. coreNumber shares this signal, so callers raise
// the number before they come here.
void HostProviders::setPhase(StartPhase phase, QString error)
{
    m_phase = phase;
    m_startError = std::move(error);
    Q_EMIT phaseChanged();
}

QString HostProviders::dataFolder() const
{
    return m_options.data.isEmpty() ? dataDirectory() : m_options.data;
}

void HostProviders::refreshSetupDone()
{
    if (m_core)
        spawn(readSetupDone(m_coreNumber));
}

// The number is checked after the wait on both paths: closeCurrent() may have set the flag back to
// unknown, and a late answer must not overwrite that.
QCoro::Task<> HostProviders::readSetupDone(int generation)
{
    m_setup = SetupPhase::loading;
    m_setupError.clear();
    Q_EMIT setupChanged();
    try {
        auto reading = core().settings.isSetUp();
        const bool done = co_await reading;
        if (generation != m_coreNumber)
            co_return;
        m_setup = done ? SetupPhase::done : SetupPhase::notDone;
    } catch (...) {
        if (generation != m_coreNumber)
            co_return;
        m_setup = SetupPhase::failed;
        m_setupError = errorMessage(std::current_exception());
    }
    Q_EMIT setupChanged();
}

// Takes no core number, because the addresses do not come from the core. A failed read is reported
// and leaves the earlier addresses and the link as they were.
QCoro::Task<> HostProviders::readAddresses()
{
    try {
        auto reading = m_options.addresses.guestLinks();
        m_addresses = co_await reading;
    } catch (...) {
        reportError(std::current_exception());
        co_return;
    }
    Q_EMIT linkChanged();
}

void HostProviders::reportFromCore(int generation, std::exception_ptr error)
{
    // A read that a closing core cut short is no fault.
    if (generation == m_coreNumber && m_core)
        reportError(error);
}

void HostProviders::refreshGuestWifi()
{
    if (m_core)
        spawn(readGuestWifi(m_coreNumber));
}

// The result waits in a local until the number is checked, and a failure keeps the last known
// value. core() is called inside the try, so a missing core ends up in the catch as well.
QCoro::Task<> HostProviders::readGuestWifi(int generation)
{
    GuestWifi wifi;
    try {
        auto reading = core().guests.wifi();
        wifi = co_await reading;
    } catch (...) {
        reportFromCore(generation, std::current_exception());
        co_return;
    }
    if (generation != m_coreNumber)
        co_return;
    m_wifi = std::move(wifi);
    Q_EMIT linkChanged();
}

void HostProviders::refreshGuestCodes()
{
    if (m_core)
        spawn(readGuestCodes(m_coreNumber));
}

QCoro::Task<> HostProviders::readGuestCodes(int generation)
{
    std::vector<TableCode> codes;
    try {
        auto reading = core().guests.codes();
        codes = co_await reading;
    } catch (...) {
        reportFromCore(generation, std::current_exception());
        co_return;
    }
    if (generation != m_coreNumber)
        co_return;
    // The map is filled anew, so a table that is gone loses its code. Its keys are text, as
    // QVariantMap requires: table 7 is found under "7".
    m_guestCodes.clear();
    for (const TableCode& code : codes)
        m_guestCodes.insert(QString::number(code.tableId), code.code);
    Q_EMIT guestCodesChanged();
}

// The saved address is empty until the Wi-Fi settings have been read, and there is no port unless
// the server runs. linkChanged is sent when these inputs change.
LinkAddress HostProviders::link() const
{
    const HostServer* running = server();
    const std::optional<quint16> port = running ? running->boundPort() : std::nullopt;
    return linkAddress(m_wifi ? m_wifi->address : QString(), m_addresses,
                       port ? std::optional<int>(*port) : std::nullopt);
}

std::optional<MovedCards> HostProviders::cardsMoved() const
{
    return movedCards(m_wifi ? m_wifi->address : QString(), m_addresses);
}

// The saved address comes first and the current one second; an empty list means the cards have not
// moved.
QStringList HostProviders::cardsMovedPair() const
{
    const auto moved = cardsMoved();
    return moved ? QStringList{moved->saved, moved->current} : QStringList();
}

QVariantList HostProviders::takeRecoveryNotice()
{
    // The core is tested first, so a call made before one is open does not use up the notice.
    if (!m_core || !m_core->notice.take())
        return {};
    return noticeValues(recoveryDialogs(m_core->notice.recovery(), m_core->notice.restoreFailed()));
}

void HostProviders::clearRecoveryNote()
{
    if (m_core)
        m_core->notice.clear();
}

FloorLayoutStore::FloorLayoutStore(QObject* parent) : FloorLayoutStore(HostProviders::instance(), parent) {}

// The source reads m_floorId each time it is called, so one store serves whichever floor is
// chosen. It is not in the host's m_stores and therefore follows the core through its own
// connection.
FloorLayoutStore::FloorLayoutStore(HostProviders& host, QObject* parent)
    : QObject(parent), m_store(new StreamStore<FloorLayout>(
                           [this](HostCore& core) { return core.floorPlan.watch(m_floorId); }, this))
{
    m_store->follow(host.openCore());
    // Runs both when a core opens and when it goes. In the second case openCore() gives null, so
    // the store lets go before the core is disposed.
    connect(&host, &HostProviders::coreChanged, this, [this, &host] { m_store->follow(host.openCore()); });
}

QVariant FloorLayoutStore::floorId() const
{
    // A null pointer value reaches QML as null, where an empty QVariant would be undefined.
    return m_floorId ? QVariant::fromValue(*m_floorId) : QVariant::fromValue(nullptr);
}

void FloorLayoutStore::setFloorId(const QVariant& id)
{
    // Null and undefined from QML both mean the first floor.
    const std::optional<std::int64_t> next = id.isNull() || !id.isValid() ? std::nullopt : std::optional(id.toLongLong());
    if (next == m_floorId)
        return;
    m_floorId = next;
    // Comes after m_floorId is set, because the source reads that field when it is asked again.
    m_store->refresh();
    Q_EMIT floorIdChanged();
}

} // namespace ostrel
