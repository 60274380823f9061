// Fuzz target of the phones' message dispatcher: arbitrary frames, one per line, from a phone of a
// table of a real host core. No input may end in a server error or leave a frame unanswerable.
#include "host/core/host_core.h"
#include "host/server/guest_protocol.h"
#include "host/services/staff/error_log.h"

#include "../host/music/recording_output.h"
#include "../support/memory_phone_link.h"
#include "../support/run_task.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>

namespace {

using namespace ostrel;

// One host for every input: opening a core per input would leave nothing to explore.
struct Host {
    // Declared first and so destroyed last: the folder is removed only after the core that keeps
    // its files there is gone.
    QTemporaryDir home;
    std::unique_ptr<HostCore> core;
    // The protocol reads this clock through a lambda, so time moves only when an input advances
    // it.
    std::chrono::system_clock::time_point now{std::chrono::seconds(1'800'000'000)};
    std::unique_ptr<GuestProtocol> protocol;
    QString code;
};

// Null until the first call of host(), then kept for all later inputs; closeHost deletes it at
// exit.
Host* g_host = nullptr;

// Takes things down in reverse order of use: the protocol works on the core's services, so it
// stops and goes before the core is disposed of.
void closeHost()
{
    test::runTask(g_host->protocol->stop());
    g_host->protocol.reset();
    test::runTask(g_host->core->dispose());
    test::processEvents();
    delete g_host;
}

Host& host()
{
    // QCoreApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "guest_protocol_fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    if (g_host)
        return *g_host;
    g_host = new Host;
    // Set before dataDirectory() is first called, so that the paths it derives fall inside the
    // temporary folder.
    qputenv("HOME", g_host->home.path().toUtf8());
    qputenv("XDG_DATA_HOME", g_host->home.filePath("share").toUtf8());
    ErrorLog::open(dataDirectory());
    g_host->core = test::runTask(HostCore::open(dataDirectory(), [] { return std::make_unique<test::RecordingOutput>(); }));
    HostCore& core = *g_host->core;
    const std::int64_t table = test::runTask(core.floor.addTable(QStringLiteral("1"), 4, false));
    test::runTask(core.floor.addTable(QStringLiteral("2"), 4, false));
    const LText dish({{QStringLiteral("en"), QStringLiteral("Dumplings")}});
    const std::int64_t category = test::runTask(core.menu.saveCategory(dish));
    test::runTask(core.menu.saveItem(MenuItem{.categoryId = category, .name = dish, .price = 1000}));
    for (const TableCode& c : test::runTask(core.guests.codes()))
        if (c.tableId == table)
            g_host->code = c.code;
    g_host->protocol = std::make_unique<GuestProtocol>(core.serverServices().protocol(), [] { return g_host->now; });
    // Registered after the static app was constructed, so it runs before the app is destroyed and
    // closeHost can still process events.
    std::atexit(closeHost);
    return *g_host;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Host& h = host();
    // Full buckets for every input.
    h.now += std::chrono::minutes(1);
    test::runTask(h.protocol->start());
    auto link = std::make_shared<test::MemoryPhoneLink>();
    const auto caller = test::runTask(h.protocol->identify(QUrlQuery(QStringLiteral("guest=fuzzphone&table=") + h.code)));
    test::runTask(h.protocol->connect(*caller, link));
    // Drops what connecting itself sent, so only answers to this input are counted.
    link->clear();

    // Every frame that decodes gets exactly one reply.
    std::size_t frames = 0;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QByteArray& line : input.split('\n')) {
        // Bytes that are not UTF-8 become replacement characters here, so the decode below and the
        // protocol judge the same text.
        const QString text = QString::fromUtf8(line);
        try {
            (void)Envelope::decode(utf8(text));
            // Reached only if decode did not throw. A frame over the size limit adds 0, so it must
            // get no ack or error, and neither may a frame that doesn't decode.
            frames += text.size() <= kMaxMessageUnits;
        } catch (const JsonFormatError&) {
        }
        link->sendRaw(text);
    }
    static const std::set<std::string> replyTypes{"ack", "error"};
    std::size_t replies = 0;
    // Counts from zero on each poll, because link->sent keeps growing. Other messages, such as
    // state pushes, are skipped; a reply without a string "ref" could not be matched to its frame.
    const auto answered = [&] {
        replies = 0;
        for (const QString& text : link->sent) {
            const Envelope frame = Envelope::decode(utf8(text));
            if (!replyTypes.contains(utf8(frame.type)))
                continue;
            if (!frame.payload.contains("ref") || !frame.payload["ref"].is_string())
                std::abort();
            if (frame.type == u"error" && frame.payload.value("code", "") == "internal")
                std::abort();
            ++replies;
        }
        return replies >= frames;
    };
    // The wait ends once there are enough replies; the second test then catches a surplus.
    if (!test::runUntil(answered) || replies != frames)
        std::abort();
    test::runTask(h.protocol->stop());
    return 0;
}
