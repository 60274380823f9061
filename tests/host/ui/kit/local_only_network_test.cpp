// The staff screens' engine reads the program's own files and refuses every other address, so
// that a picture named in a guest's text can never turn into a request from the till.
#include "host/ui/kit/kit_setup.h"
#include "run_task.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTcpServer>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <memory>

namespace ostrel {
namespace {

class LocalOnlyNetwork : public ::testing::Test {
protected:
    QQmlEngine engine;
    QTcpServer listener;
    int connections = 0;

    void SetUp() override
    {
        setUpKit(engine);
        ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&listener, &QTcpServer::newConnection, [this] { ++connections; });
    }

    [[nodiscard]] QString listenerUrl(const char* path) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(listener.serverPort()).arg(QLatin1String(path));
    }

    // The finished reply to a GET through the engine's network access.
    std::unique_ptr<QNetworkReply> get(const QUrl& url)
    {
        std::unique_ptr<QNetworkReply> reply(engine.networkAccessManager()->get(QNetworkRequest(url)));
        EXPECT_TRUE(test::runUntil([&] { return reply->isFinished(); })) << url.toString().toStdString();
        return reply;
    }
};

TEST_F(LocalOnlyNetwork, OnlyFilesOfTheProgramAreReadAndOtherAddressesFailUnasked)
{
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write("local");
    file.flush();
    const auto local = get(QUrl::fromLocalFile(file.fileName()));
    EXPECT_EQ(local->error(), QNetworkReply::NoError);
    EXPECT_EQ(local->readAll(), "local");
    const auto resource = get(QUrl(QStringLiteral("qrc:/qt/qml/Ostrel/Kit/qmldir")));
    EXPECT_EQ(resource->error(), QNetworkReply::NoError);
    EXPECT_FALSE(resource->readAll().isEmpty());

    for (const QString& address : {listenerUrl("x.png"), QStringLiteral("https://127.0.0.1:%1/").arg(listener.serverPort()),
                                   QStringLiteral("ftp://127.0.0.1:%1/x").arg(listener.serverPort())}) {
        const auto refused = get(QUrl(address));
        EXPECT_EQ(refused->error(), QNetworkReply::ContentAccessDenied) << address.toStdString();
        EXPECT_TRUE(refused->readAll().isEmpty());
    }
    test::processEvents();
    EXPECT_EQ(connections, 0);
}

// A picture or a rich text that names the network fails to load instead of asking for it.
TEST_F(LocalOnlyNetwork, APictureOrARichTextOnTheNetworkIsNeverFetched)
{
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQuick\nItem {\n"
                                     " property alias picture: picture\n"
                                     " Image { id: picture; source: \"%1\" }\n"
                                     " Text { textFormat: Text.RichText; text: '<img src=\"%2\">' }\n}\n")
                          .arg(listenerUrl("image.png"), listenerUrl("rich.png"))
                          .toUtf8(),
                      QUrl(QStringLiteral("network.qml")));
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    auto* picture = root->property("picture").value<QQuickItem*>();
    EXPECT_TRUE(test::runUntil([&] { return picture->property("status").toInt() == 3; })) << "Image.Error";
    test::runUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(connections, 0);
}

} // namespace
} // namespace ostrel
