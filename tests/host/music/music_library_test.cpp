/*
 * Checks how a music folder becomes a sorted list of tracks with stable ids, and how the music
 * settings are stored, read and watched. The library tests write small files into a temporary
 * folder, point the folder setting at it and scan. The result is read from the scan itself or from
 * the list the library publishes. Library and tests share one settings store, so a test can put in
 * a raw value and see how the library reads it.
 */
#include "host/music/music_library.h"

#include "host/services/staff/error_log.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "host/music/audio_files.h"
#include "host/music/id3_bytes.h"
#include "host/services/staff/settings_fixture.h"
#include "support/run_task.h"

namespace ostrel {
namespace {

using namespace test;

class MusicLibraryTest : public SettingsFixture {
protected:
    QTemporaryDir music;
    // Built before SetUp stores the folder, so the library has to look the folder up when it scans
    // and cannot rely on a value read at construction.
    MusicLibrary library{settings};

    void SetUp() override { store(MusicLibrary::kFolderKey, music.path()); }

    void store(const char* key, const QString& value) { runTask(settings.setValue(QString::fromLatin1(key), value)); }

    // A file below the music folder; the folders on its way are made.
    QString write(const QString& relative, const QByteArray& bytes = "not really sound")
    {
        const QString path = music.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The file object ends here, which flushes and closes it, so a scan that follows finds all
        // the bytes.
        return path;
    }

    std::vector<Track> scan() { return runTask(library.scan()); }
};

// Artist, title and file name of each track.
std::vector<std::tuple<QString, QString, QString>> namesOf(const std::vector<Track>& tracks)
{
    std::vector<std::tuple<QString, QString, QString>> names;
    for (const Track& t : tracks)
        names.emplace_back(t.artist, t.title, QFileInfo(t.path).fileName());
    return names;
}

TEST(TrackNames, FileNamesGiveArtistAndTitle)
{
    // Underscores read as spaces and a leading track number goes, but 2024 stays in the title. The
    // first hyphen with spaces around it parts artist from title: the second one in "A Song -
    // Live" belongs to the title, and "Band-Tune" is all title.
    const struct {
        const char* file;
        const char* artist;
        const char* title;
    } cases[] = {
        {"07_Blue_Sky.mp3", "", "Blue Sky"},
        {"01 - Some Band - A Song - Live.flac", "Some Band", "A Song - Live"},
        {"2024 Summer.wav", "", "2024 Summer"},
        {"3) Band - Tune.ogg", "Band", "Tune"},
        {"Band-Tune.m4a", "", "Band-Tune"},
        {"no extension", "", "no extension"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseFileName(QString::fromUtf8(c.file)), (TrackNames{QString::fromUtf8(c.artist), QString::fromUtf8(c.title)}))
            << c.file;
}

TEST(TrackNames, AudioTypesByExtensionInAnyCase)
{
    EXPECT_EQ(audioMimeType(QStringLiteral("Song.MP3")), QStringLiteral("audio/mpeg"));
    EXPECT_EQ(audioMimeType(QStringLiteral("a.b.opus")), QStringLiteral("audio/ogg"));
    EXPECT_EQ(audioMimeType(QStringLiteral("cover.jpg")), std::nullopt);
    // A bare "mp3" has no dot and therefore no extension, so it is not taken for audio.
    EXPECT_EQ(audioMimeType(QStringLiteral("mp3")), std::nullopt);
}

TEST_F(MusicLibraryTest, ScanTakesAudioFilesWithTagsOrFileNamesSortedByDisplay)
{
    const QByteArray sound = silentMp3Frames(20);
    write(QStringLiteral("a/Tagged.mp3"),
          tag(3, frame(3, "TIT2", latin1("Night Drive")) + frame(3, "TPE1", latin1("The Band"))) + sound);
    write(QStringLiteral("Old.MP3"), tag(2, frame(2, "TT2", latin1("Zebra"))) + sound);
    write(QStringLiteral("New.mp3"),
          tag(4, frame(4, "TPE1", latin1("Solo")) + frame(4, "TIT2", text(3, "Ärger")), 256) + sound);
    // An empty title makes the whole tag count for nothing: the artist comes from the file name
    // too, giving "Mute" and not "Tagged Artist".
    write(QStringLiteral("Mute - Empty Title.mp3"),
          tag(3, frame(3, "TPE1", latin1("Tagged Artist")) + frame(3, "TIT2", latin1(""))) + sound);
    write(QStringLiteral("b/c/07_Blue_Sky.wav"), waveFile(std::chrono::milliseconds(200)));
    // The header announces far more tag data than the five bytes that follow, so the name has to
    // come from the file. The length 10 is given because the zero bytes would end a plain C string
    // early.
    write(QStringLiteral("Broken.mp3"), QByteArray("ID3\3\0\0\x7f\x7f\x7f\x7f", 10) + "short");
    write(QStringLiteral("cover.jpg"));
    write(QStringLiteral("notes.txt"));

    const std::vector<Track> tracks = scan();
    // The titles alone explain this order: sorted by artist first, Solo would stand before The
    // Band.
    const std::vector<std::tuple<QString, QString, QString>> expected{
        {"", "Blue Sky", "07_Blue_Sky.wav"},
        {"", "Broken", "Broken.mp3"},
        {"Mute", "Empty Title", "Mute - Empty Title.mp3"},
        {"The Band", "Night Drive", "Tagged.mp3"},
        {"", "Zebra", "Old.MP3"},
        {"Solo", "Ärger", "New.mp3"},
    };
    EXPECT_EQ(namesOf(tracks), expected) << "sorted by display in code-unit order, so Ä comes after Z";
    EXPECT_EQ(tracks, library.tracks());
    EXPECT_EQ(library.find(QStringLiteral("8c35c44227e2"))->title, QStringLiteral("Night Drive"))
        << "the id is the start of the SHA-1 of \"a/tagged.mp3\"";
    // The JSON holds id, title and artist but not the path of the file.
    EXPECT_EQ(tracks.front().toJson().dump(), R"({"id":")" + utf8(tracks.front().id) + R"(","title":"Blue Sky","artist":""})");
}

TEST_F(MusicLibraryTest, IdsStayAcrossScansAndChangeWithTheFolder)
{
    write(QStringLiteral("sub/Song.wav"));
    const QString id = scan().at(0).id;
    EXPECT_EQ(scan().at(0).id, id);

    QDir(music.path()).mkpath(QStringLiteral("higher"));
    // The file moves along with its parent folder. Seen from "higher" it is still sub/Song.wav, so
    // the id stays; seen from the music folder it becomes higher/sub/Song.wav, which gives another
    // id.
    QDir().rename(music.filePath(QStringLiteral("sub")), music.filePath(QStringLiteral("higher/sub")));
    // The blanks around the path must be trimmed for the folder to be found. Setting the folder
    // also scans it, which is why the tracks can be read right after.
    runTask(library.setFolder(QStringLiteral("  ") + music.filePath(QStringLiteral("higher")) + QStringLiteral(" "), std::nullopt));
    EXPECT_EQ(library.tracks().at(0).id, id) << "the path within the folder is what counts";
    runTask(library.setFolder(music.path(), std::nullopt));
    EXPECT_NE(library.tracks().at(0).id, id);
}

TEST_F(MusicLibraryTest, PathsDifferingOnlyInCaseKeepTheFirstAndLogBoth)
{
    const QTemporaryDir logFolder;
    ErrorLog& log = ErrorLog::open(logFolder.path());
    // Ids are made from the lower-case path, so these two files would share one id and only one of
    // them can be in the list. The differing tag titles show which one stayed.
    const QString upper = write(QStringLiteral("Song.mp3"), tag(3, frame(3, "TIT2", latin1("Upper"))));
    const QString lower = write(QStringLiteral("song.mp3"), tag(3, frame(3, "TIT2", latin1("Lower"))));

    const std::vector<Track> tracks = scan();
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_EQ(tracks[0].path, upper);
    EXPECT_EQ(library.find(QStringLiteral("059df856ab81"))->title, QStringLiteral("Upper"));
    // Polled, since the log entry need not be written yet when the scan returns.
    ASSERT_TRUE(runUntil([&] { return log.read().contains(lower); }));
    EXPECT_TRUE(log.read().contains(upper));
    // One entry names both paths; the pair is not reported once per file.
    EXPECT_EQ(log.read().count(QStringLiteral("letter case")), 1);
}

TEST_F(MusicLibraryTest, LinksAreNotFollowed)
{
    const QTemporaryDir outside;
    QFile(outside.filePath(QStringLiteral("Far.mp3"))).open(QIODevice::WriteOnly);
    // A link to a folder and a link to a file are separate cases: a scan could skip one kind and
    // still follow the other, and Far.mp3 must not come in by either.
    QFile::link(outside.path(), music.filePath(QStringLiteral("linked folder")));
    QFile::link(outside.filePath(QStringLiteral("Far.mp3")), music.filePath(QStringLiteral("Linked.mp3")));
    write(QStringLiteral("Real.mp3"));
    const std::vector<Track> tracks = scan();
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_EQ(tracks[0].title, QStringLiteral("Real"));
}

TEST_F(MusicLibraryTest, AMissingFolderGivesAnEmptyPublishedList)
{
    write(QStringLiteral("Song.wav"));
    // Fills the list with one track first, so the empty list heard later proves that a missing
    // folder clears the old tracks.
    scan();
    std::vector<std::vector<Track>> heard;
    const Subscription listening = library.watch().listen([&](const auto& tracks) { heard.push_back(tracks); });
    runTask(library.setFolder(music.filePath(QStringLiteral("gone")), std::nullopt));
    ASSERT_EQ(heard.size(), 2u) << "the current list at once, then the new one";
    EXPECT_EQ(heard[0].size(), 1u);
    EXPECT_TRUE(heard[1].empty());
}

TEST_F(MusicLibraryTest, TheNewestScanDecidesTheList)
{
    const QTemporaryDir other;
    QFile(other.filePath(QStringLiteral("Other.wav"))).open(QIODevice::WriteOnly);
    // Many tagged files keep the first scan busy while the second one runs on a folder with a
    // single file.
    for (int i = 0; i < 200; ++i)
        write(QStringLiteral("many/%1.mp3").arg(i), tag(3, frame(3, "TIT2", latin1("Many"))));
    // The task starts when it is called and is awaited only at the end. By then the folder has
    // changed and a newer scan has published, so the 200 tracks of this one must not replace the
    // newer list.
    auto first = library.scan();
    store(MusicLibrary::kFolderKey, other.path());
    runTask(library.scan());
    runTask(std::move(first));
    ASSERT_EQ(library.tracks().size(), 1u);
    EXPECT_EQ(library.tracks()[0].title, QStringLiteral("Other"));
}

TEST_F(MusicLibraryTest, AfterDisposeAScanStillEndsButPublishesNothing)
{
    write(QStringLiteral("Song.wav"));
    bool ended = false;
    // The third callback runs when the stream ends, which dispose has to bring about.
    const Subscription listening = library.watch().listen([](const auto&) {}, {}, [&] { ended = true; });
    library.dispose();
    EXPECT_TRUE(ended);
    // The caller still gets its own result after dispose, so code awaiting a scan is not left
    // hanging.
    EXPECT_EQ(scan().size(), 1u);
}

TEST_F(MusicLibraryTest, SettingsReadAsStored)
{
    // Any value other than "1" or "0" counts as absent and gives the default: "true" and the empty
    // text both leave playing here off and house music on.
    const struct {
        std::optional<const char*> stored;
        bool playsHere;
        bool houseMusic;
    } cases[] = {
        {std::nullopt, false, true}, {"1", true, true}, {"0", false, false}, {"true", false, true}, {"", false, true},
    };
    for (const auto& c : cases) {
        if (c.stored) {
            store(MusicLibrary::kPlaysHereKey, QString::fromLatin1(*c.stored));
            store(MusicLibrary::kHouseMusicKey, QString::fromLatin1(*c.stored));
        } else {
            // An absent key and a stored empty text are separate cases, so the rows are deleted
            // with SQL.
            runTask(db.run([](Connection& c) { c.execute("DELETE FROM settings WHERE key IN ('musicHere', 'houseMusic')"); }));
        }
        EXPECT_EQ(runTask(library.playsHere()), c.playsHere) << c.stored.value_or("absent");
        EXPECT_EQ(runTask(library.houseMusic()), c.houseMusic) << c.stored.value_or("absent");
    }
    // Both setters write the opposite of the default, so a value that was not stored would show.
    runTask(library.setHouseMusic(false, std::nullopt));
    runTask(library.setPlaysHere(true, std::nullopt));
    EXPECT_EQ(runTask(settings.getValue(QString::fromLatin1(MusicLibrary::kHouseMusicKey))), QStringLiteral("0"));
    EXPECT_EQ(runTask(settings.getValue(QString::fromLatin1(MusicLibrary::kPlaysHereKey))), QStringLiteral("1"));
}

TEST_F(MusicLibraryTest, WatchPlaysHereTellsOnlyChanges)
{
    std::vector<bool> heard;
    const Subscription listening = library.watchPlaysHere().listen([&](bool on) { heard.push_back(on); });
    // The starting value has to arrive before the first change, or the first entry might already
    // be true.
    ASSERT_TRUE(runUntil([&] { return heard.size() == 1; }));
    runTask(library.setPlaysHere(true, std::nullopt));
    ASSERT_TRUE(runUntil([&] { return heard.size() == 2; }));
    // If this change were told, an extra true would follow the second entry and the list could not
    // come out as false, true, false.
    store("musicVolume", QStringLiteral("0.50"));
    runTask(library.setPlaysHere(false, std::nullopt));
    ASSERT_TRUE(runUntil([&] { return heard.size() == 3; }));
    EXPECT_EQ(heard, (std::vector<bool>{false, true, false})) << "another setting's change is not told";
}

// HOME pointed at an empty folder while it lives.
struct TemporaryHome {
    QTemporaryDir home;
    // Members are initialised before the constructor body runs, so this keeps the HOME from before
    // the change.
    QByteArray saved = qgetenv("HOME");
    TemporaryHome()
    {
        qunsetenv("USERPROFILE");
        qputenv("HOME", home.path().toUtf8());
    }
    ~TemporaryHome() { qputenv("HOME", saved); }
};

TEST(DefaultFolder, TheProductsFolderUnlessOnlyTheEarlierOneExists)
{
    const TemporaryHome temporary;
    const QString ours = temporary.home.filePath(QStringLiteral("Music/Ostrel"));
    const QString earlier = temporary.home.filePath(QStringLiteral("Music/Dorvane"));
    // The three checks go through the states in order: neither folder, only the earlier one, then
    // both. Making a folder cannot be undone in between, so the order matters.
    EXPECT_EQ(MusicLibrary::defaultFolder(), ours) << "neither exists";
    QDir().mkpath(earlier);
    EXPECT_EQ(MusicLibrary::defaultFolder(), earlier);
    QDir().mkpath(ours);
    EXPECT_EQ(MusicLibrary::defaultFolder(), ours);
}

TEST_F(MusicLibraryTest, ABlankStoredFolderMeansTheDefaultWhichEnsureFolderMakes)
{
    // HOME is redirected before the default folder is asked for, because ensureFolder below really
    // makes it and would otherwise do so in the user's own home.
    const TemporaryHome temporary;
    store(MusicLibrary::kFolderKey, QStringLiteral("   "));
    const QString ours = temporary.home.filePath(QStringLiteral("Music/Ostrel"));
    EXPECT_EQ(runTask(library.folder()), ours);
    // The default folder does not exist yet, so the scan finds nothing; ensureFolder is what makes
    // it.
    EXPECT_TRUE(scan().empty());
    EXPECT_EQ(runTask(library.ensureFolder()), ours);
    EXPECT_TRUE(QFileInfo(ours).isDir());
}

} // namespace
} // namespace ostrel
