#pragma once

#include "host/music/music_library.h"
#include "host/music/song_service.h"

#include <QFile>
#include <QTemporaryDir>

#include "host/services/floor/floor_fixture.h"

namespace ostrel::test {

// A song queue over a real floor and a music folder of silent files, song requests on and
// two tables.
class SongFixture : public FloorFixture {
protected:
    QTemporaryDir music;
    MusicLibrary library{settings};
    SongService songs{settings, floor, bus, activity, library, clock};
    std::int64_t table1 = addTable("1");
    std::int64_t table2 = addTable("2");

    void SetUp() override
    {
        runTask(settings.setValue(QString::fromLatin1(MusicLibrary::kFolderKey), music.path()));
        setRestaurant(true);
    }
    void TearDown() override { songs.dispose(); }

    void setRestaurant(bool songsOn, QStringList blockedWords = {})
    {
        RestaurantSettings restaurant;
        restaurant.songRequestsEnabled = songsOn;
        restaurant.blockedWords = std::move(blockedWords);
        runTask(settings.setValue(QString::fromLatin1(SettingsService::kRestaurantKey),
                                  QString::fromStdString(restaurant.toJson().dump())));
    }
    // Files "<title>.wav" in the folder, scanned; gives the ids by title order.
    std::vector<QString> addTracks(std::initializer_list<const char*> titles)
    {
        for (const char* title : titles)
            QFile(music.filePath(QString::fromUtf8(title) + QStringLiteral(".wav"))).open(QIODevice::WriteOnly);
        std::vector<QString> ids;
        for (const Track& t : runTask(library.scan()))
            ids.push_back(t.id);
        return ids;
    }
    QString trackNamed(const char* title)
    {
        for (const Track& t : library.tracks())
            if (t.title == QString::fromUtf8(title))
                return t.id;
        return {};
    }
    SongRequest ask(std::int64_t table, const char* phone, const char* title)
    {
        return runTask(songs.requestTrack(table, QString::fromLatin1(phone), trackNamed(title)));
    }
    // Titles of the queue as staff see it, with the status of each.
    std::vector<std::string> shown()
    {
        std::vector<std::string> out;
        for (const SongRequest& r : songs.queue())
            out.push_back(utf8(r.title + u' ' + r.status));
        return out;
    }
    QString playingTitle()
    {
        const auto now = songs.nowPlaying();
        return now ? now->title : QString();
    }
};

} // namespace ostrel::test
