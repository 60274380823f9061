/*
 * Runs a real guest server on top of the floor fixture, so that derived tests talk to it over HTTP
 * or sockets. The constructor starts the server, tests reach it through port() and get(), and the
 * destructor stops it before the services it uses go away. Members are built in declaration order,
 * so each one has to stay below those it is built from, with the server last.
 */
#pragma once

#include "host/music/music_library.h"
#include "host/music/song_service.h"
#include "host/server/guest_music.h"
#include "host/server/host_server.h"
#include "host/services/backup/image_store.h"
#include "host/services/guests/guest_service.h"
#include "host/services/guests/phone_activity.h"
#include "host/social/social_service.h"
#include "host/trivia/trivia_service.h"

#include "host/services/floor/floor_fixture.h"
#include "http_client.h"

namespace ostrel::test {

// Song requests and a library held in memory.
class FakeMusic : public GuestMusic {
public:
    bool on = true;
    bool here = false;
    std::vector<MusicTrack> library;
    // Setting `here` sends nothing to watchers; a test that wants them told has to emit here as
    // well.
    StreamController<bool> playsHereChanges;

    QCoro::Task<bool> enabled() override { co_return on; }
    [[nodiscard]] bool playsHere() const override { return here; }
    [[nodiscard]] Stream<bool> watchPlaysHere() override { return playsHereChanges.stream(); }
    [[nodiscard]] std::vector<MusicTrack> tracks() const override { return library; }
};

// The guest server started on a free loopback port over a fresh data folder, without the second
// listener.
class ServerFixture : public FloorFixture {
protected:
    // The body runs once the members below are built but before a derived fixture's own members,
    // so those already find the server listening.
    ServerFixture() { runTask(server.start()); }
    ~ServerFixture() override
    {
        runTask(server.stop());
        runTask(social.dispose());
        // The social service's floor reading runs two database steps; let both finish.
        for (int step = 0; step < 3; ++step) {
            runTask(db.run([](Connection&) {}));
            processEvents();
        }
    }

    [[nodiscard]] static HostServer::Options freePorts(HttpLimits limits = {})
    {
        HostServer::Options options;
        // Port 0 lets the system pick an unused port, so the number is known only after the start,
        // from boundPort().
        options.port = 0;
        options.fallbackPort = 0;
        options.oldCardsPort = std::nullopt;
        options.limits = limits;
        return options;
    }

    // Needs a started server: after a stop boundPort() is empty and must not be dereferenced.
    [[nodiscard]] quint16 port() const { return *server.boundPort(); }
    std::optional<Reply> get(const QByteArray& target, const QByteArray& headers = {})
    {
        return fetch(port(), target, headers);
    }
    QString tableCode(std::int64_t table)
    {
        for (const TableCode& c : runTask(guests.codes()))
            if (c.tableId == table)
                return c.code;
        return {};
    }

    GuestService guests{db, settings, floor, bus, activity};
    ImageStore images = runTask(ImageStore::open(dir.filePath(QStringLiteral("images"))));
    FakeMusic music;
    SocialService social{db, bus, settings, floor, menu, activity, clock};
    MusicLibrary library{settings};
    SongService songs{settings, floor, bus, activity, library, clock};
    // The lambda asks `social` for presence at each call, not once at construction.
    TriviaService trivia{settings, [this]() -> QCoro::Task<std::vector<TablePresence>> { co_return social.presence(); }, bus, activity,
                         clock};
    PhoneActivity phones;
    HostServerServices services{bus, guests, menu, images, music, settings, floor, social, songs, trivia, phones};
    HostServer server{services, freePorts()};
};

} // namespace ostrel::test
