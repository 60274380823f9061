// A large menu file is read, decoded and its photos re-encoded off the event loop: phones keep
// their answers while the import runs. How quickly is measured in bench/menu_import_bench.
#include "host/services/menu/menu_file.h"

#include "../server_fixture.h"
#include "ws_client.h"
#include "support/noise_photo.h"

#include <QDir>
#include <QFile>
#include <QTcpSocket>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

namespace ostrel {
namespace {

constexpr int kPingOpcode = 0x9;

// A phone on its own thread, so that it keeps asking while the host's event loop is busy: it
// sends a "ping" envelope, waits for its "ack", notes how many photos the store holds at that
// moment, and asks again.
class PingingPhone {
public:
    PingingPhone(quint16 port, QByteArray target, QString photoFolder)
        : m_photoFolder(std::move(photoFolder)), m_thread([this, port, target] { run(port, target); })
    {
    }
    ~PingingPhone()
    {
        m_stop = true;
        m_thread.join();
    }

    // The photo counts at which a ping was answered.
    [[nodiscard]] std::set<qsizetype> answeredAt() const
    {
        const std::lock_guard lock(m_mutex);
        return m_answeredAt;
    }

    std::atomic<bool> ready = false;
    std::atomic<bool> failed = false;

private:
    void run(quint16 port, const QByteArray& target)
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (!socket.waitForConnected(5000))
            return fail();
        socket.write("GET " + target + " HTTP/1.1\r\nHost: h\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n"
                     "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n");
        while (!m_buffer.contains("\r\n\r\n")) {
            if (!socket.waitForReadyRead(5000))
                return fail();
            m_buffer += socket.readAll();
        }
        if (!m_buffer.startsWith("HTTP/1.1 101"))
            return fail();
        m_buffer.remove(0, m_buffer.indexOf("\r\n\r\n") + 4);
        ready = true;
        while (!m_stop) {
            const Envelope ping{.type = QStringLiteral("ping")};
            const QByteArray ref = "\"ref\":\"" + ping.id.toUtf8() + '"';
            socket.write(test::clientFrame(test::kFinalText, QByteArray::fromStdString(ping.encode())));
            socket.flush();
            if (!awaitAck(socket, ref))
                return fail();
            const qsizetype photos = QDir(m_photoFolder).entryList(QDir::Files).size();
            const std::lock_guard lock(m_mutex);
            m_answeredAt.insert(photos);
        }
    }

    // Reads frames until the one holding `ref`, answering the server's pings on the way.
    bool awaitAck(QTcpSocket& socket, const QByteArray& ref)
    {
        for (;;) {
            while (auto frame = test::takeFrame(m_buffer)) {
                if (frame->opcode == kPingOpcode)
                    socket.write(test::clientFrame(test::kPong, frame->payload));
                else if (frame->payload.contains(ref))
                    return true;
            }
            if (!socket.waitForReadyRead(10000))
                return false;
            m_buffer += socket.readAll();
        }
    }

    void fail() { failed = true; }

    QString m_photoFolder;
    mutable std::mutex m_mutex;
    std::set<qsizetype> m_answeredAt;
    std::atomic<bool> m_stop = false;
    QByteArray m_buffer;
    std::thread m_thread;
};

class MenuImportLoad : public test::ServerFixture {};

TEST_F(MenuImportLoad, APhonesPingsAreAnsweredWhileTheImportStoresItsPhotos)
{
    Json content = {{"format", "dorvane-menu"}, {"version", 1}};
    content["categories"] = Json::array({{{"id", 1}, {"name", {{"en", "Mains"}}}}});
    content["items"] = Json::array();
    content["photos"] = Json::object();
    constexpr int kDishes = 40;
    for (int k = 0; k < kDishes; ++k) {
        const std::string id = "p" + std::to_string(k);
        content["items"].push_back({{"id", k + 1}, {"categoryId", 1}, {"price", 500}, {"imageId", id}});
        content["photos"][id] = test::noisePhoto(k, QSize(1000, 750)).toBase64().toStdString();
    }
    const QString path = dir.filePath(QStringLiteral("large.ostrel.json"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(dumpJson(content)));
    }
    content = Json();

    const std::int64_t table = addTable("1");
    PingingPhone phone(port(), "/ws?table=" + tableCode(table).toUtf8(), images.folder());
    ASSERT_TRUE(test::runUntil([&] { return phone.ready || phone.failed; }));
    ASSERT_FALSE(phone.failed);

    EXPECT_EQ(test::runTask(menu.importMenuFile(path, images, false)), kDishes);

    // Answers came at many points of the photos' storing, not only before and after it.
    EXPECT_FALSE(phone.failed);
    const std::set<qsizetype> answeredAt = phone.answeredAt();
    const auto during = std::count_if(answeredAt.begin(), answeredAt.end(),
                                      [](qsizetype photos) { return photos > 0 && photos < kDishes; });
    EXPECT_GE(during, 3) << "answered at " << answeredAt.size() << " photo counts";
}

} // namespace
} // namespace ostrel
