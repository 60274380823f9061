#pragma once

#include "host/core/core_guest_music.h"
#include "host/core/recovery_notice.h"
#include "host/db/database.h"
#include "host/db/recovery.h"
#include "host/music/local_music_player.h"
#include "host/music/music_library.h"
#include "host/music/song_service.h"
#include "host/printing/print_service.h"
#include "host/server/host_server.h"
#include "host/services/backup/backup_service.h"
#include "host/services/backup/image_store.h"
#include "host/services/backup/retention_service.h"
#include "host/services/floor/floor_service.h"
#include "host/services/guests/guest_service.h"
#include "host/services/guests/phone_activity.h"
#include "host/services/host_event_bus.h"
#include "host/services/menu/floor_plan_service.h"
#include "host/services/menu/menu_service.h"
#include "host/services/menu/promotion_service.h"
#include "host/services/reports/report_service.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/settings_service.h"
#include "host/services/staff/staff_service.h"
#include "host/social/social_service.h"
#include "host/trivia/trivia_service.h"
#include "platform/audio/audio_output.h"
#include "platform/data_folder.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace ostrel {

// The container of the host: it builds every service once, in a fixed order, wires each to the
// services it calls, starts those that run on their own and disposes them all in a fixed order.
// Nothing else creates services; screens and the guest server reach them through it.
class HostCore {
    // Declared first so that the reference below is bound to an owned database.
    std::unique_ptr<AppDatabase> m_database;

public:
    static constexpr const char* kStartFailed = " at start failed: ";
    static constexpr const char* kRestoreFailedText = "The backup chosen to put back was missing or damaged";

    // Makes the audio output that the local player plays through.
    using Speakers = std::function<std::unique_ptr<AudioOutput>()>;
    [[nodiscard]] static Speakers systemSpeakers();

    // The host's start-up: housekeeping on the closed database files, then the database, the
    // services and their start. Fails with the error that stopped it, nothing left running.
    static QCoro::Task<std::unique_ptr<HostCore>> open(QString data = dataDirectory(), Speakers speakers = systemSpeakers());

    // Builds the services; does no input or output.
    HostCore(std::unique_ptr<AppDatabase> database, ImageStore images, QString data, std::unique_ptr<AudioOutput> speakers);
    HostCore(const HostCore&) = delete;
    HostCore& operator=(const HostCore&) = delete;
    ~HostCore();

    // Stops the services, then closes the event bus and the database; a failing step ends it.
    QCoro::Task<> dispose();

    // The services the guest server calls, for the server built on this core.
    [[nodiscard]] HostServerServices serverServices();

    AppDatabase& database;
    ImageStore images;
    HostEventBus events;
    ActivityLog activity;
    SettingsService settings;
    FloorPlanService floorPlan;
    PromotionService promotions;
    MenuService menu;
    FloorService floor;
    GuestService guests;
    BackupService backups;
    // What the screens tell staff of this start's recovery, or an earlier one's, and of a failed restore.
    RecoveryNotice notice;
    StaffService staff;
    SocialService social;
    MusicLibrary music;
    SongService songs;
    CoreGuestMusic guestMusic;

private:
    // The speakers the local player plays through; made before the player, gone after it.
    std::unique_ptr<AudioOutput> m_speakers;

public:
    LocalMusicPlayer localPlayer;
    TriviaService trivia;
    PhoneActivity phones;
    ReportService reports;
    RetentionService retention;
    PrintService printing;

private:
    // Starts what runs on its own; `recovered` is this start's own recovery.
    QCoro::Task<> start(std::optional<Recovery> recovered, bool restoreHasFailed);
    // The tables as the social view lists them, for trivia's leaderboard.
    [[nodiscard]] QCoro::Task<std::vector<TablePresence>> presence() const;
};

} // namespace ostrel
