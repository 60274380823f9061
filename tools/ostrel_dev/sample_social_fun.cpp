// The sample music and trivia behind the Social page's Music and Trivia screenshots.
#include "sample_social_fun.h"

#include "host/music/audio_files.h"
#include "host/ui/root/host_providers.h"
#include "platform/data_folder.h"
#include "sample_fill.h"

#include <QDir>
#include <QFile>

namespace ostrel {

namespace {

// Gives the Social page tables with nicknames, a song queue with votes and a trivia game with
// answers. The order in fillSocialFun matters: the tables supply the ids for sessions, song
// requests and answers, the scanned folder supplies the tracks to ask for, and the questions are
// stored before the game starts. fillSampleSocialFun then waits until the host shows the songs and
// answers and the local player has a song.
LText both(const char* english, const char* mongolian)
{
    return LText({{QStringLiteral("en"), QString::fromUtf8(english)}, {QStringLiteral("mn"), QString::fromUtf8(mongolian)}});
}

std::vector<TriviaQuestion> sampleQuestions()
{
    // The number after the options is the right one's index, counted from 0: 1 is Ulaanbaatar in
    // the first question and 0 is Naadam in the last.
    return {
        {both("What is the capital of Mongolia?", "Монгол улсын нийслэл аль вэ?"),
         {both("Erdenet", "Эрдэнэт"), both("Ulaanbaatar", "Улаанбаатар"), both("Darkhan", "Дархан")},
         1},
        {both("How many humps does a Bactrian camel have?", "Хоёр бөхт тэмээ хэдэн бөхтэй вэ?"),
         {both("One", "Нэг"), both("Two", "Хоёр"), both("Three", "Гурав")},
         1},
        {both("Which festival has wrestling, archery and horse racing?", "Бөх, сур, морины уралдаантай баяр аль вэ?"),
         {both("Naadam", "Наадам"), both("Tsagaan Sar", "Цагаан сар")},
         0},
    };
}

QCoro::Task<> writeSongs(QString folder)
{
    QDir().mkpath(folder);
    const char* names[] = {"The Steppe Wind.wav", "Blue Sky Morning.wav", "Horse Head Fiddle.wav"};
    for (const char* name : names) {
        QFile file(QDir(folder).filePath(QString::fromUtf8(name)));
        // A file that cannot be opened is passed over, which leaves the scan with fewer tracks.
        if (file.open(QIODevice::WriteOnly))
            file.write(test::waveFile(std::chrono::seconds(3)));
    }
    co_return;
}

QCoro::Task<> fillSocialFun(HostProviders& host)
{
    HostCore& core = host.core();
    auto numbering = core.floor.createNumberedTables(7);
    co_await numbering;
    auto signingIn = signInSampleOwner(host);
    co_await signingIn;
    auto listing = core.floor.tables();
    const std::vector<DiningTable> tables = co_await listing;
    // One entry for each of the seven tables created above; an empty one becomes std::nullopt, a
    // session without a nickname.
    const char* nicknames[] = {"Ana", "", "Bold Birthday Crew", "", "Saraa", "Tuya", ""};
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const QString nickname = QString::fromUtf8(nicknames[i]);
        auto joining = core.social.setSession(tables[i].id, nickname.isEmpty() ? std::nullopt : std::optional(nickname));
        co_await joining;
    }

    auto reading = core.settings.restaurant();
    RestaurantSettings settings = co_await reading;
    settings.songRequestsEnabled = true;
    auto saving = core.settings.saveRestaurant(settings);
    co_await saving;
    const QString folder = QDir(dataDirectory()).filePath(QStringLiteral("Sample music"));
    auto writing = writeSongs(folder);
    co_await writing;
    // Has to follow the writing of the files, since the tracks returned here are the ones
    // requested below.
    auto scanning = core.music.setFolder(folder, host.staffId());
    const std::vector<Track> tracks = co_await scanning;
    auto houseOff = core.music.setHouseMusic(false, host.staffId());
    co_await houseOff;
    // Track i is asked for by table i and phone-i. Three tracks use 0 to 2, which leaves 3 for the
    // request by name and 4 and 5 for the votes on it.
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        auto asking = core.songs.requestTrack(tables[i].id, QStringLiteral("phone-%1").arg(i), tracks[i].id);
        co_await asking;
    }
    auto byName = core.songs.request(tables[3].id, QStringLiteral("phone-3"), QStringLiteral("Sweet Home"), QStringLiteral("The Hu"));
    const SongRequest named = co_await byName;
    for (int voter : {4, 5}) {
        auto voting = core.songs.vote(named.id, QStringLiteral("phone-%1").arg(voter), true, tables[std::size_t(voter)].id);
        co_await voting;
    }
    auto here = core.music.setPlaysHere(true, host.staffId());
    co_await here;

    auto storing = core.trivia.saveQuestions(sampleQuestions());
    co_await storing;
    auto starting = core.trivia.start(3, QStringLiteral("A free dessert"), 30);
    co_await starting;
    auto states = core.trivia.phoneStates();
    // The awaited result is itself called with a table's id and gives that table's state as JSON;
    // the answers below have to name the game id found in it.
    const QString game = QString::fromStdString((co_await states)(tables[0].id)["id"].get<std::string>());
    // Tables 0 and 1 choose option 1 and table 2 chooses option 0, so the answers differ.
    for (std::size_t i = 0; i < 3; ++i)
        core.trivia.answer(tables[i].id, game, 1, i == 2 ? 0 : 1);
}

} // namespace

void fillSampleSocialFun(HostProviders& host)
{
    // Four songs are the three tracks and the one asked for by name, and three answers come from
    // the last loop above. With fewer tracks found the count can stay short, and the wait then
    // lasts until the timeout.
    fillAndWait(host, &fillSocialFun, [&host] {
        const auto& songs = host.songs().current();
        const auto& game = host.trivia().current();
        const HostCore* core = host.openCore();
        return songs && songs->size() >= 4 && game && game->has_value() && (*game)->answered == 3 && core
               && core->localPlayer.state().song.has_value();
    });
}

QString SampleSocialFun::firstQuestion() const
{
    // Read from the fixed list and not from the stored questions, so it needs no filled host.
    return QString::fromStdString(sampleQuestions().front().toJson().dump());
}

} // namespace ostrel
