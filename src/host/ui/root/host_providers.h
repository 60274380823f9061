#pragma once

#include "app/device_config.h"
#include "core_access.h"
#include "host/core/host_core.h"
#include "host/server/address_info.h"
#include "host/server/host_server.h"
#include "link_address.h"
#include "live_store.h"
#include "staff_session.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQmlEngine;
class QJSEngine;

namespace ostrel {

// The host as the screens reach it: the core opened once and the guest server on it, the set-up
// flag, the signed-in member, the clocks, the guest link's address and the live lists. Screens
// never build services; they bind to this.
class HostProviders : public QObject, public CoreAccess {
    Q_OBJECT
    QML_NAMED_ELEMENT(Host)
    QML_SINGLETON
    Q_PROPERTY(StartPhase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(QString startError READ startError NOTIFY phaseChanged)
    Q_PROPERTY(int coreNumber READ coreNumber NOTIFY phaseChanged)
    Q_PROPERTY(SetupPhase setup READ setup NOTIFY setupChanged)
    Q_PROPERTY(QString setupError READ setupError NOTIFY setupChanged)
    Q_PROPERTY(StaffSession* session READ session CONSTANT)
    Q_PROPERTY(bool sidebarCollapsed READ sidebarCollapsed WRITE setSidebarCollapsed NOTIFY deviceConfigChanged)
    Q_PROPERTY(QDateTime clock READ clock NOTIFY clockChanged)
    Q_PROPERTY(QDateTime seconds READ seconds NOTIFY secondsChanged)
    Q_PROPERTY(QString linkHost READ linkHost NOTIFY linkChanged)
    Q_PROPERTY(int linkPort READ linkPort NOTIFY linkChanged)
    Q_PROPERTY(QStringList cardsMoved READ cardsMovedPair NOTIFY linkChanged)
    Q_PROPERTY(QVariantMap guestCodes READ guestCodes NOTIFY guestCodesChanged)
    Q_PROPERTY(LiveStore* restaurant READ restaurantStore CONSTANT)
    Q_PROPERTY(LiveStore* menu READ menuStore CONSTANT)
    Q_PROPERTY(LiveStore* tables READ tablesStore CONSTANT)
    Q_PROPERTY(LiveStore* overview READ overviewStore CONSTANT)
    Q_PROPERTY(LiveStore* openOrders READ openOrdersStore CONSTANT)
    Q_PROPERTY(LiveStore* openRequests READ openRequestsStore CONSTANT)
    Q_PROPERTY(LiveStore* floors READ floorsStore CONSTANT)
    Q_PROPERTY(LiveStore* tableFloorNames READ tableFloorNamesStore CONSTANT)
    Q_PROPERTY(LiveStore* printSettings READ printSettingsStore CONSTANT)
    Q_PROPERTY(LiveStore* presence READ presenceStore CONSTANT)
    Q_PROPERTY(LiveStore* publicChat READ publicChatStore CONSTANT)
    Q_PROPERTY(LiveStore* staffChat READ staffChatStore CONSTANT)
    Q_PROPERTY(LiveStore* reportedChat READ reportedChatStore CONSTANT)
    Q_PROPERTY(LiveStore* songs READ songsStore CONSTANT)
    Q_PROPERTY(LiveStore* trivia READ triviaStore CONSTANT)
    Q_PROPERTY(LiveStore* triviaQuestions READ triviaQuestionsStore CONSTANT)
    Q_PROPERTY(LiveStore* promotions READ promotionsStore CONSTANT)
    Q_PROPERTY(LiveStore* staffList READ staffListStore CONSTANT)

public:
    enum class StartPhase { idle, starting, failed, running };
    Q_ENUM(StartPhase)
    enum class SetupPhase { unknown, loading, failed, done, notDone };
    Q_ENUM(SetupPhase)

    static constexpr int kClockMs = 30'000;
    static constexpr int kSecondsMs = 1'000;

    struct Options {
        // Empty: the application's data folder.
        QString data;
        HostCore::Speakers speakers = HostCore::systemSpeakers();
        HostServer::Options server;
        AddressSource addresses;
    };

    // No default constructor, so that QML takes the one instance from create().
    explicit HostProviders(QObject* parent);
    ~HostProviders() override;
    static HostProviders* create(QQmlEngine*, QJSEngine*);
    [[nodiscard]] static HostProviders& instance();

    // Before the first start: where and how the host opens.
    void configure(Options options) { m_options = std::move(options); }
    // This computer's preferences; without them the sidebar's choice lives in memory.
    void setDeviceConfig(DeviceConfigNotifier* config);

    // Opens the core and starts the server unless that is under way or done.
    Q_INVOKABLE void start();
    // After a failed start: disposes what was built, opens a new core and starts its server.
    Q_INVOKABLE void tryAgain();
    // Stops the server, then disposes the core; a failing stop ends it before the core.
    QCoro::Task<> shutDown();
    // Reads the set-up flag again, as the set-up screen asks once it has finished.
    Q_INVOKABLE void refreshSetupDone();
    Q_INVOKABLE void refreshGuestWifi();
    Q_INVOKABLE void refreshGuestCodes();

    [[nodiscard]] HostCore* openCore() const override { return m_core.get(); }
    [[nodiscard]] QCoro::Task<HostCore*> waitForCore() override;
    // The opened core; an error while there is none.
    [[nodiscard]] HostCore& core() const;
    [[nodiscard]] HostServer* server() const { return m_phase == StartPhase::running ? m_server.get() : nullptr; }
    [[nodiscard]] std::optional<std::int64_t> staffId() const { return m_session->staffId(); }

    [[nodiscard]] StartPhase phase() const { return m_phase; }
    [[nodiscard]] QString startError() const { return m_startError; }
    [[nodiscard]] int coreNumber() const { return m_coreNumber; }
    [[nodiscard]] SetupPhase setup() const { return m_setup; }
    [[nodiscard]] QString setupError() const { return m_setupError; }
    [[nodiscard]] StaffSession* session() const { return m_session; }
    [[nodiscard]] bool sidebarCollapsed() const;
    void setSidebarCollapsed(bool collapsed);
    [[nodiscard]] QDateTime clock();
    [[nodiscard]] QDateTime seconds();

    // Where this computer's addresses are read.
    [[nodiscard]] const AddressSource& addressSource() const { return m_options.addresses; }
    [[nodiscard]] LinkAddress link() const;
    [[nodiscard]] std::optional<MovedCards> cardsMoved() const;
    [[nodiscard]] QString linkHost() const { return link().host; }
    [[nodiscard]] int linkPort() const { return link().port; }
    [[nodiscard]] QStringList cardsMovedPair() const;
    [[nodiscard]] QVariantMap guestCodes() const { return m_guestCodes; }

    // The start-up notice's dialogs ({title, body}), handed out once per opened core: later
    // calls, and a call without a core, give none.
    Q_INVOKABLE QVariantList takeRecoveryNotice();
    // Once its dialogs have closed: the opened core's notice is done with.
    Q_INVOKABLE void clearRecoveryNote();

    StreamStore<RestaurantSettings>& restaurant() { return *m_restaurant; }
    StreamStore<MenuSnapshot>& menu() { return *m_menu; }
    StreamStore<std::vector<DiningTable>>& tables() { return *m_tables; }
    StreamStore<std::vector<TableOverview>>& overview() { return *m_overview; }
    OpenOrdersStore& openOrders() { return *m_openOrders; }
    // One table's overview, read alone at every change: the store of that table, made at the
    // first call, listening only while used.
    StreamStore<std::optional<TableOverview>>& tableOverview(std::int64_t tableId);
    // Open orders with a line still pending, counted without loading them.
    StreamStore<int>& newOrderCount() { return *m_newOrderCount; }
    StreamStore<std::vector<ServiceRequest>>& openRequests() { return *m_openRequests; }
    StreamStore<PrintSettings>& printSettings() { return *m_printSettings; }
    StreamStore<std::vector<RestaurantFloor>>& floors() { return *m_floors; }
    StreamStore<std::vector<ChatMessage>>& staffChat() { return *m_staffChat; }
    StreamStore<std::map<std::int64_t, QString>>& tableFloorNames() { return *m_tableFloorNames; }
    StreamStore<std::vector<TablePresence>>& presence() { return *m_presence; }
    StreamStore<std::vector<ChatMessage>>& reportedChat() { return *m_reportedChat; }
    StreamStore<std::vector<ChatMessage>>& publicChat() { return *m_publicChat; }
    StreamStore<std::vector<SongRequest>>& songs() { return *m_songs; }
    StreamStore<std::optional<TriviaStatus>>& trivia() { return *m_trivia; }
    StreamStore<std::vector<TriviaQuestion>>& triviaQuestions() { return *m_triviaQuestions; }
    StreamStore<std::vector<Promotion>>& promotions() { return *m_promotions; }
    StreamStore<std::vector<StaffRow>>& staffList() { return *m_staffList; }

    [[nodiscard]] LiveStore* restaurantStore() const { return m_restaurant; }
    [[nodiscard]] LiveStore* menuStore() const { return m_menu; }
    [[nodiscard]] LiveStore* tablesStore() const { return m_tables; }
    [[nodiscard]] LiveStore* overviewStore() const { return m_overview; }
    [[nodiscard]] LiveStore* openOrdersStore() const { return m_openOrders; }
    [[nodiscard]] LiveStore* newOrderCountStore() const { return m_newOrderCount; }
    [[nodiscard]] LiveStore* openRequestsStore() const { return m_openRequests; }
    [[nodiscard]] LiveStore* floorsStore() const { return m_floors; }
    [[nodiscard]] LiveStore* tableFloorNamesStore() const { return m_tableFloorNames; }
    [[nodiscard]] LiveStore* printSettingsStore() const { return m_printSettings; }
    [[nodiscard]] LiveStore* presenceStore() const { return m_presence; }
    [[nodiscard]] LiveStore* publicChatStore() const { return m_publicChat; }
    [[nodiscard]] LiveStore* staffChatStore() const { return m_staffChat; }
    [[nodiscard]] LiveStore* reportedChatStore() const { return m_reportedChat; }
    [[nodiscard]] LiveStore* songsStore() const { return m_songs; }
    [[nodiscard]] LiveStore* triviaStore() const { return m_trivia; }
    [[nodiscard]] LiveStore* triviaQuestionsStore() const { return m_triviaQuestions; }
    [[nodiscard]] LiveStore* promotionsStore() const { return m_promotions; }
    [[nodiscard]] LiveStore* staffListStore() const { return m_staffList; }
    [[nodiscard]] QString dataFolder() const;

Q_SIGNALS:
    void phaseChanged();
    // The opened core came or went; stores and families follow it.
    void coreChanged();
    void setupChanged();
    void deviceConfigChanged();
    void clockChanged();
    void secondsChanged();
    void linkChanged();
    void guestCodesChanged();
    void upgradeEnded();

private:
    template <typename T, typename Given = T>
    StreamStore<T, Given>* addStore(typename StreamStore<T, Given>::Source source,
                                    LiveStore::Listening listening = LiveStore::Listening::always);
    QCoro::Task<> run(int generation);
    // Runs after the core is open and never fails it.
    QCoro::Task<> upgradeSampleMenu();
    void reportFromCore(int generation, std::exception_ptr error);
    QCoro::Task<> closeCurrent();
    QCoro::Task<> readSetupDone(int generation);
    QCoro::Task<> readAddresses();
    QCoro::Task<> readGuestWifi(int generation);
    QCoro::Task<> readGuestCodes(int generation);
    void setCore(std::unique_ptr<HostCore> core);
    void setPhase(StartPhase phase, QString error = {});

    Options m_options;
    std::unique_ptr<HostCore> m_core;
    std::unique_ptr<HostServer> m_server;
    StartPhase m_phase = StartPhase::idle;
    QString m_startError;
    // Counts the cores opened; a task of an earlier one drops its result.
    int m_coreNumber = 0;
    bool m_upgrading = false;
    SetupPhase m_setup = SetupPhase::unknown;
    QString m_setupError;
    StaffSession* m_session;
    DeviceConfigStore m_memoryConfig = DeviceConfigStore::inMemory();
    std::unique_ptr<DeviceConfigNotifier> m_ownConfig;
    DeviceConfigNotifier* m_config;
    QTimer m_clockTimer;
    QTimer m_secondsTimer;
    QDateTime m_clock;
    QDateTime m_seconds;
    std::optional<QStringList> m_addresses;
    std::optional<GuestWifi> m_wifi;
    QVariantMap m_guestCodes;
    std::vector<LiveStore*> m_stores;
    Subscription m_tablesWatch;

    StreamStore<RestaurantSettings>* m_restaurant;
    StreamStore<MenuSnapshot>* m_menu;
    StreamStore<std::vector<DiningTable>>* m_tables;
    StreamStore<std::vector<TableOverview>>* m_overview;
    OpenOrdersStore* m_openOrders;
    std::map<std::int64_t, StreamStore<std::optional<TableOverview>>*> m_tableOverviews;
    StreamStore<int>* m_newOrderCount;
    StreamStore<std::vector<ServiceRequest>>* m_openRequests;
    StreamStore<std::vector<RestaurantFloor>>* m_floors;
    StreamStore<std::map<std::int64_t, QString>>* m_tableFloorNames;
    StreamStore<PrintSettings>* m_printSettings;
    StreamStore<std::vector<TablePresence>>* m_presence;
    StreamStore<std::vector<ChatMessage>>* m_publicChat;
    StreamStore<std::vector<ChatMessage>>* m_staffChat;
    StreamStore<std::vector<ChatMessage>>* m_reportedChat;
    StreamStore<std::vector<SongRequest>>* m_songs;
    StreamStore<std::optional<TriviaStatus>>* m_trivia;
    StreamStore<std::vector<TriviaQuestion>>* m_triviaQuestions;
    StreamStore<std::vector<Promotion>>* m_promotions;
    StreamStore<std::vector<StaffRow>>* m_staffList;
};

// One floor's layout for a screen: a store per floor id, none for the first floor.
class FloorLayoutStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant floorId READ floorId WRITE setFloorId NOTIFY floorIdChanged)
    Q_PROPERTY(LiveStore* store READ store CONSTANT)

public:
    explicit FloorLayoutStore(QObject* parent = nullptr);
    // Follows the given host rather than the screens' one.
    FloorLayoutStore(HostProviders& host, QObject* parent);

    [[nodiscard]] QVariant floorId() const;
    void setFloorId(const QVariant& id);
    [[nodiscard]] LiveStore* store() const { return m_store; }
    [[nodiscard]] const std::optional<FloorLayout>& current() const { return m_store->current(); }

Q_SIGNALS:
    void floorIdChanged();

private:
    std::optional<std::int64_t> m_floorId;
    StreamStore<FloorLayout>* m_store;
};

} // namespace ostrel
