// A large menu file is read, decoded and its photos re-encoded off the event loop: phones keep
// their answers while the import runs.
#include "host/services/menu/menu_file.h"

#include "../server_fixture.h"
#include "ws_client.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTcpSocket>

#include <atomic>
#include <thread>

namespace ostrel {
namespace {

using namespace std::chrono_literals;

constexpr int kPingOpcode = 0x9;

// A JPEG of noise, which compresses badly: about a megabyte.
QByteArray noisePhoto()
{
    QImage image(1000, 750, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = random.generate();
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(95);
    writer.write(image);
    return bytes;
}

// A phone on its own thread, so that its clock runs while the host's event loop is busy: it sends
// a "ping" envelope, waits for its "ack", and keeps the longest wait.
class PingingPhone {
public:
    PingingPhone(quint16 port, QByteArray target) : m_thread([this, port, target] { run(port, target); }) {}
    ~PingingPhone()
    {
        m_stop = true;
        m_thread.join();
    }

    std::atomic<bool> ready = false;
    std::atomic<bool> counting = false;
    std::atomic<int> answered = 0;
    std::atomic<qint64> longestMs = 0;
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
            QElapsedTimer waited;
            waited.start();
            socket.write(test::clientFrame(test::kFinalText, QByteArray::fromStdString(ping.encode())));
            socket.flush();
            if (!awaitAck(socket, ref))
                return fail();
            if (counting) {
                ++answered;
                longestMs = std::max(longestMs.load(), waited.elapsed());
            }
            std::this_thread::sleep_for(20ms);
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

    std::atomic<bool> m_stop = false;
    QByteArray m_buffer;
    std::thread m_thread;
};

class MenuImportLoad : public test::ServerFixture {};

TEST_F(MenuImportLoad, APhonesPingIsAnsweredWithin200MsWhileA60MegabyteFileIsImported)
{
    const std::string photo = noisePhoto().toBase64().toStdString();
    Json content = {{"format", "dorvane-menu"}, {"version", 1}};
    content["categories"] = Json::array({{{"id", 1}, {"name", {{"en", "Mains"}}}}});
    content["items"] = Json::array();
    content["photos"] = Json::object();
    constexpr std::size_t kMegabytes = 60;
    for (std::size_t k = 0; k * photo.size() < kMegabytes * 1000 * 1000; ++k) {
        const std::string id = "p" + std::to_string(k);
        content["items"].push_back({{"id", k + 1}, {"categoryId", 1}, {"price", 500}, {"imageId", id}});
        content["photos"][id] = photo;
    }
    const std::size_t dishes = content["items"].size();
    const QString path = dir.filePath(QStringLiteral("large.ostrel.json"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(dumpJson(content)));
        ASSERT_GE(file.size(), qint64(kMegabytes * 1000 * 1000));
        ASSERT_LE(file.size(), kMaxMenuFileBytes);
    }
    content = Json();

    const std::int64_t table = addTable("1");
    PingingPhone phone(port(), "/ws?table=" + tableCode(table).toUtf8());
    ASSERT_TRUE(test::runUntil([&] { return phone.ready || phone.failed; }));
    ASSERT_FALSE(phone.failed);

    phone.counting = true;
    auto importing = [](QString file, MenuService* service, ImageStore store) -> QCoro::Task<std::int64_t> {
        auto reading = readMenuFile(file);
        Json read = co_await reading;
        auto adding = service->importMenu(std::move(read), store, false);
        co_return co_await adding;
    };
    EXPECT_EQ(test::runTask(importing(path, &menu, images)), std::int64_t(dishes));
    phone.counting = false;

    EXPECT_FALSE(phone.failed);
    EXPECT_GE(phone.answered, 5);
    EXPECT_LT(phone.longestMs, 200);
}

} // namespace
} // namespace ostrel
