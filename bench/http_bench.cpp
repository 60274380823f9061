// Requests per second of the guest server against nginx serving the same bytes and headers,
// both measured by wrk with 50 keep-alive connections in the same run (Release, by hand:
// needs wrk and nginx-light).
#include "host/music/music_library.h"
#include "host/music/song_service.h"
#include "host/server/compression.h"
#include "host/server/guest_files.h"
#include "host/server/guest_music.h"
#include "host/server/host_server.h"
#include "host/services/backup/image_store.h"
#include "host/services/floor/floor_service.h"
#include "host/services/guests/guest_service.h"
#include "host/services/guests/phone_activity.h"
#include "host/social/social_service.h"
#include "host/trivia/trivia_service.h"
#include "platform/local_zone.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "http_client.h"
#include "large_menu.h"

namespace ostrel::bench {
namespace {

// wrk divides these among its threads, 25 for each.
constexpr int kConnections = 50;
constexpr int kWrkThreads = 2;
// Length of one wrk run. Six answers, three rounds and two servers make 36 runs, so about 108 s in
// all.
constexpr int kSeconds = 3;
// Host and nginx take turns this many times per answer and each reports its median: on a
// shared machine either one's rate can swing by a third between runs.
constexpr int kRounds = 3;
// Both servers answer on one event loop, each run on the same core in turn; wrk has two others,
// so neither server is measured while the scheduler moves it or shares its core with the client.
constexpr int kServerCore = 1;
// Core numbers as taskset counts them, from 0: together with the server core, the machine needs
// cores 1, 2 and 3.
const QString kClientCores = QStringLiteral("2,3");
constexpr qsizetype kGuestFileBytes = 50 * 1024;

// Stands in for the music player that the server's constructor asks for: music is off and there
// are no tracks.
class NoMusic : public GuestMusic {
public:
    QCoro::Task<bool> enabled() override { co_return false; }
    [[nodiscard]] bool playsHere() const override { return false; }
    [[nodiscard]] std::vector<MusicTrack> tracks() const override { return {}; }
    [[nodiscard]] Stream<bool> watchPlaysHere() override { return m_playsHere.stream(); }

private:
    // Gives watchPlaysHere a stream to return; nothing is ever added to it.
    StreamController<bool> m_playsHere;
};

// A script-like file of 50 KB that compresses as real scripts do.
QByteArray guestScript()
{
    QByteArray out;
    // The loop overshoots and the cut below trims to exactly 51,200 bytes, perhaps in the middle
    // of a function, which does no harm as the script is only transferred. The product spreads the
    // ids so that the blocks differ: block 2 gets 15838 % 10007 = 5831.
    for (int i = 0; out.size() < kGuestFileBytes; ++i)
        out += "function render" + QByteArray::number(i) + "(item, lang) {\n  const el = document.createElement('li');\n"
               "  el.textContent = item.name[lang] || item.name.en;\n  el.dataset.id = String(" + QByteArray::number(i * 7919 % 10007)
               + ");\n  return el;\n}\n";
    return out.left(kGuestFileBytes);
}

// Port 0 makes the system choose a free one. The probe stops listening when it goes out of scope,
// which leaves the port for the caller to bind.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

void write(const QString& path, const QByteArray& bytes)
{
    // Callers pass paths in folders that do not exist yet, such as www/g.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// Requests per second that wrk measured, while the event loop keeps serving.
double wrk(quint16 port, const QByteArray& target, const QByteArrayList& headers)
{
    QStringList args{QStringLiteral("-t%1").arg(kWrkThreads), QStringLiteral("-c%1").arg(kConnections),
                     QStringLiteral("-d%1s").arg(kSeconds)};
    for (const QByteArray& h : headers)
        args << QStringLiteral("-H") << QString::fromLatin1(h);
    args << QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(QString::fromLatin1(target));
    QProcess process;
    // The host server answers on this same thread. Blocking until wrk ends would leave its
    // requests unanswered, so a nested event loop runs until the process reports that it has
    // finished.
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // A child inherits the core of the thread that starts it, which run() has set to the server's,
    // so taskset has to move wrk to the client cores.
    process.start(QStringLiteral("taskset"), QStringList{QStringLiteral("-c"), kClientCores, QStringLiteral("wrk")} + args);
    loop.exec();
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    // A conditional request expects 304, so only the others are reported. The rate is returned
    // either way.
    if (out.contains(QStringLiteral("Non-2xx")) && !headers.join().contains("If-None-Match"))
        std::fprintf(stderr, "unexpected statuses:\n%s\n", qPrintable(out));
    // Without a rate in the output the result is 0, which run() guards against when it divides.
    const auto match = QRegularExpression(QStringLiteral("Requests/sec:\\s+([0-9.]+)")).match(out);
    return match.hasMatch() ? match.captured(1).toDouble() : 0;
}

// Takes a copy because nth_element reorders it. Of 900, 1200 and 1100 it returns 1100; an even
// count would give the upper of the middle two. The list must not be empty.
double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// One answer to measure. The targets differ because nginx serves a file where the host computes
// its answer.
struct Case {
    const char* name;
    QByteArray hostTarget;
    QByteArray nginxTarget;
    QByteArray acceptEncoding;
    bool conditional;
    double target;  // the aim as a share of nginx's rate
};

// Starts the host in this process and nginx as a child, measures each case on both, then stops
// them. Returns 1 if nginx never answers, and otherwise 0, even when an aim is missed.
int run()
{
    Restaurant& r = restaurant();
    FloorService floor{r.db, r.bus, r.settings, r.menu, r.activity};
    GuestService guests{r.db, r.settings, floor, r.bus, r.activity};
    // A menu request carries a table's code. Any table will do, and the restaurant has 60.
    const QString code = test::runTask(guests.codes()).front().code;
    ImageStore images = test::runTask(ImageStore::open(r.dir.filePath(QStringLiteral("images"))));
    NoMusic music;
    MusicLibrary library{r.settings};
    SongService songs{r.settings, floor, r.bus, r.activity, library};
    SocialService social{r.db, r.bus, r.settings, floor, r.menu, r.activity};
    // The callback holds social by reference, so social is declared first and outlives trivia.
    TriviaService trivia{r.settings, [&social]() -> QCoro::Task<std::vector<TablePresence>> { co_return social.presence(); },
                         r.bus, r.activity};
    PhoneActivity phones;

    const QByteArray script = guestScript();
    HostServer::Options options;
    options.port = freePort();
    options.fallbackPort = 0;
    options.oldCardsPort = std::nullopt;
    // Only the made-up script is answered here; other names still reach the bundled files.
    options.readGuestFile = [script](const QString& name) {
        return name == u"bench.js" ? std::optional(script) : readBundledGuestFile(name);
    };
    HostServer server({r.bus, guests, r.menu, images, music, r.settings, floor, social, songs, trivia, phones}, options);
    // Only the event loop's thread: the database workers already run, free to use any core.
    cpu_set_t core;
    CPU_ZERO(&core);
    CPU_SET(kServerCore, &core);
    pthread_setaffinity_np(pthread_self(), sizeof core, &core);
    test::runTask(server.start());
    const quint16 hostPort = *server.boundPort();

    // nginx serves the same bodies, precompressed with the same gzip, and the same headers.
    const QByteArray menuPath = "/api/menu?table=" + code.toLatin1();
    // The bodies come from the running host itself, so this has to follow its start; nginx then
    // serves the very same bytes.
    const auto menu = test::fetch(hostPort, menuPath);
    const auto strings = test::fetch(hostPort, "/api/strings?lang=mn");
    QTemporaryDir root;
    const QString www = root.filePath(QStringLiteral("www"));
    write(www + "/g/bench.js", script);
    // With gzip_static, nginx looks for the requested name plus ".gz" and sends that file to
    // clients that accept gzip, so it compresses nothing during the run.
    write(www + "/g/bench.js.gz", gzip(script));
    write(www + "/api/strings.json", strings->body);
    write(www + "/api/strings.json.gz", gzip(strings->body));
    write(www + "/api/menu.json", menu->body);
    write(www + "/api/menu.json.gz", gzip(menu->body));
    const quint16 nginxPort = freePort();
    const QString conf = root.filePath(QStringLiteral("nginx.conf"));
    // %1 is the temporary folder, %2 the port and %3 the served files. With "daemon off" nginx
    // stays the child that terminate() reaches. One worker matches the host's single event loop.
    // nginx closes a connection after keepalive_requests requests, so the high limit keeps wrk's
    // connections open. The empty types blocks make default_type apply whatever the file's
    // extension.
    write(conf, QStringLiteral(R"(user root;
worker_processes 1;
daemon off;
pid %1/nginx.pid;
error_log %1/error.log;
events { worker_connections 1024; }
http {
  access_log off;
  client_body_temp_path %1/body;
  keepalive_requests 1000000;
  server {
    listen 127.0.0.1:%2;
    root %3;
    gzip_static on;
    add_header cache-control no-cache;
    add_header vary Accept-Encoding;
    location /g/ { types { } default_type "text/javascript; charset=utf-8"; }
    location /api/ { types { } default_type "application/json; charset=utf-8"; }
  }
}
)").arg(root.path()).arg(nginxPort).arg(www).toUtf8());
    QProcess nginx;
    nginx.start(QStringLiteral("taskset"), {QStringLiteral("-c"), QString::number(kServerCore), QStringLiteral("nginx"),
                                            QStringLiteral("-c"), conf, QStringLiteral("-p"), root.path()});
    // nginx needs a moment before it listens, so it is asked repeatedly for up to five seconds.
    if (!test::runUntil([&] { return test::fetch(nginxPort, "/g/bench.js").has_value(); }, std::chrono::seconds(5))) {
        std::fprintf(stderr, "nginx did not start: %s\n", nginx.readAllStandardError().constData());
        return 1;
    }

    // Each answer comes twice: in full, with an aim of half nginx's rate, and as a 304 without a
    // body, with 0.8.
    const Case cases[] = {
        {"/api/menu, 300 dishes, gzip", menuPath, "/api/menu.json", "gzip", false, 0.5},
        {"/api/menu, 304", menuPath, "/api/menu.json", "gzip", true, 0.8},
        {"50 KB guest file, gzip", "/g/bench.js", "/g/bench.js", "gzip", false, 0.5},
        {"50 KB guest file, 304", "/g/bench.js", "/g/bench.js", "gzip", true, 0.8},
        {"/api/strings, gzip", "/api/strings?lang=mn", "/api/strings.json", "gzip", false, 0.5},
        {"/api/strings, 304", "/api/strings?lang=mn", "/api/strings.json", "gzip", true, 0.8},
    };
    std::printf("%-30s %12s %12s %8s %8s\n", "answer", "host req/s", "nginx req/s", "ratio", "aim");
    for (const Case& c : cases) {
        QByteArrayList hostHeaders{"Accept-Encoding: " + c.acceptEncoding};
        QByteArrayList nginxHeaders = hostHeaders;
        if (c.conditional) {
            // Each server is asked for its own ETag, because the two compute them independently
            // and would not recognise each other's.
            hostHeaders << "If-None-Match: " + test::fetch(hostPort, c.hostTarget)->header("etag");
            nginxHeaders << "If-None-Match: " + test::fetch(nginxPort, c.nginxTarget)->header("etag");
        }
        std::vector<double> hostRates;
        std::vector<double> nginxRates;
        for (int round = 0; round < kRounds; ++round) {
            hostRates.push_back(wrk(hostPort, c.hostTarget, hostHeaders));
            nginxRates.push_back(wrk(nginxPort, c.nginxTarget, nginxHeaders));
        }
        const double host = median(hostRates);
        const double reference = median(nginxRates);
        // For example, 30,000 against 50,000 requests prints 0.60. A reference of 0 prints 0
        // instead of dividing by it.
        std::printf("%-30s %12.0f %12.0f %8.2f %8.2f\n", c.name, host, reference, reference > 0 ? host / reference : 0, c.target);
    }
    nginx.terminate();
    // Gives nginx up to three seconds to exit before its folder is removed.
    nginx.waitForFinished(3000);
    // The server goes first, since it was given the social service.
    test::runTask(server.stop());
    test::runTask(social.dispose());
    return 0;
}

} // namespace
} // namespace ostrel::bench

int main(int argc, char** argv)
{
    // As the program does.
    ostrel::readLocalZoneOnce();
    QCoreApplication app(argc, argv);
    const int result = ostrel::bench::run();
    // By now run() has destroyed its services, which were built on the restaurant's.
    ostrel::bench::shared.reset();
    return result;
}
