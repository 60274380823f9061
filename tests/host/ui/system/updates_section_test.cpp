// The updates card against a small HTTP server in the test: the check, the download with its
// progress and digest check, and the hand-over of the checked file.
#include "dialog_window.h"
#include "host/ui/system/update_models.h"
#include "support/http_stub.h"
#include "support/run_task.h"

#include <QCryptographicHash>
#include <QFile>
#include <QQmlComponent>
#include <QSignalSpy>

namespace ostrel {
namespace {

// Runs the update check, the confirmation and the download against an HTTP server inside the test,
// so that bytes really are sent, hashed and saved. The version answer built here carries the
// digest and size of the bytes passed in, which lets a test serve a file that differs from the
// announced one. The fixture publishes that answer, checks until an update is found, and only then
// confirms an install. The models reach the service through one shared AvailableUpdate, so a test
// can swap the service while a model lives.
QByteArray feed(std::int64_t build, const QString& url, const QByteArray& installer)
{
    const QByteArray sha = QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex();
    return QStringLiteral(R"({"version": "1.0.27", "build": %1, "url": "%2", "sha256": "%3", "size": %4})")
        .arg(build)
        .arg(url, QString::fromLatin1(sha))
        .arg(installer.size())
        .toUtf8();
}

class UpdatesSection : public ::testing::Test {
protected:
    test::DialogWindow ui;
    // Declared before the constructor body runs, which needs the server's address to build the
    // service.
    test::HttpStub http;
    QByteArray installer = QByteArray(300'000, 'i');
    // The stub's own address stands in for the maker's site.
    AvailableUpdate available{nullptr};

    UpdatesSection()
    {
        available.setService(std::make_shared<UpdateService>(
            QUrl(http.url(QStringLiteral("/version.json"))), UpdateService::kCurrentBuild,
            [](const QUrl& url) { return url.host() == QStringLiteral("127.0.0.1"); }, std::chrono::seconds(5)));
    }

    // Publishes the version answer only. The installer has to be served separately, as findUpdate
    // does.
    void offer(std::int64_t build, const QString& path = QStringLiteral("/setup.exe"))
    {
        http.set(QStringLiteral("/version.json"), {200, feed(build, http.url(path), installer)});
    }
    // Build 28 is one above the 27 that the first test lists as the same build. A failed assertion
    // leaves only this helper, and the calling test runs on.
    void findUpdate(UpdatesModel& model)
    {
        offer(28);
        http.set(QStringLiteral("/setup.exe"), {200, installer});
        test::runTask(model.runCheck());
        ASSERT_TRUE(model.hasUpdate());
    }
    // Confirms "Update now" and lets the download end.
    void updateNow(InstallUpdateModel& install)
    {
        // The task stops at the confirmation, so it is started and kept, the dialog is answered,
        // and only then is the task run to its end. Waiting for it first would never finish, as
        // nobody would answer.
        auto running = install.install(ui.screen);
        ASSERT_TRUE(test::runUntil([&] { return ui.openDialogs().size() == 1; }));
        ui.openDialogs().back()->property("reply").value<DialogResult*>()->accept(true);
        test::runTask(std::move(running));
    }
};

TEST_F(UpdatesSection, TheCheckSaysWhetherANewerTrustedVersionExists)
{
    UpdatesModel model(available, nullptr);
    EXPECT_EQ(model.message(), QString());
    // An empty path stands for the foreign address. That row offers the newer build 28 and still
    // ends in "You have the newest version.", so the address alone rules it out. The found update
    // comes last because the lines after the loop read its install part.
    const struct {
        const char* name;
        std::int64_t build;
        QString path;
        bool found;
    } cases[] = {{"the same build", 27, "/setup.exe", false},
                 {"an older build", 3, "/setup.exe", false},
                 {"an untrusted address", 28, "", false},
                 {"a newer build", 28, "/setup.exe", true}};
    for (const auto& c : cases) {
        if (c.path.isEmpty())
            http.set(QStringLiteral("/version.json"), {200, feed(c.build, QStringLiteral("https://elsewhere.example/setup.exe"), installer)});
        else
            offer(c.build, c.path);
        test::runTask(model.runCheck());
        EXPECT_EQ(model.hasUpdate(), c.found) << c.name;
        EXPECT_EQ(model.message(), c.found ? QString() : QStringLiteral("You have the newest version.")) << c.name;
        EXPECT_FALSE(model.checking());
    }
    EXPECT_EQ(model.install()->readyText(), QStringLiteral("Version 1.0.27 is ready to install."));

    // A later check that finds nothing newer takes the install part away.
    offer(27);
    test::runTask(model.runCheck());
    EXPECT_FALSE(model.hasUpdate());

    http.set(QStringLiteral("/version.json"), {500, "down"});
    test::runTask(model.runCheck());
    EXPECT_EQ(model.message(), QStringLiteral("Couldn't reach ostrel.app. Check this computer's internet connection."));
}

TEST_F(UpdatesSection, TheCheckedDownloadIsHandedOverWithItsPlace)
{
    UpdatesModel model(available, nullptr);
    findUpdate(model);
    InstallUpdateModel& install = *model.install();
    QStringList shown;
    // Gathers each progress text while the download runs. Only the first and last are compared,
    // since the steps between depend on how the bytes arrive.
    QObject::connect(&install, &InstallUpdateModel::changed, [&] {
        if (install.downloading())
            shown << install.progressText();
    });
    updateNow(install);
    EXPECT_EQ(shown.front(), QStringLiteral("Downloading… 0%"));
    EXPECT_EQ(shown.back(), QStringLiteral("Downloading… 100%"));
    EXPECT_EQ(install.state(), InstallUpdateModel::State::handedOver);
    // The saved name comes from the announced version 1.0.27, not from setup.exe in the address.
    const QString file = QDir(UpdateService::downloadFolder()).filePath(QStringLiteral("Ostrel-Setup-1.0.27.exe"));
    EXPECT_EQ(install.message(), QStringLiteral("The update is downloaded and checked. Install it from %1.").arg(file));
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), installer);
}

TEST_F(UpdatesSection, DownloadFailuresShowTheirOwnMessages)
{
    UpdatesModel model(available, nullptr);
    findUpdate(model);
    InstallUpdateModel& install = *model.install();

    // The file changes after the check, so the model still holds the update it found. The same
    // install model is used for all three failures: each must leave it able to start again.
    http.set(QStringLiteral("/setup.exe"), {404, "gone"});
    updateNow(install);
    EXPECT_EQ(install.message(),
              QStringLiteral("ostrel.app did not provide the update (HTTP 404). Try again later, or write to support@ostrel.app."));

    // One byte more than announced, 300,001 instead of 300,000, which also changes the digest. The
    // file must not stay in the download folder.
    http.set(QStringLiteral("/setup.exe"), {200, installer + "x"});
    updateNow(install);
    EXPECT_EQ(install.message(), QStringLiteral("The download was damaged. Try again."));
    EXPECT_TRUE(QDir(UpdateService::downloadFolder()).isEmpty());

    http.set(QStringLiteral("/setup.exe"), {.silent = true});
    // The server now stays silent, and limits of 200 ms end the wait soon, where the fixture's
    // service allows seconds.
    available.setService(std::make_shared<UpdateService>(
        QUrl(http.url(QStringLiteral("/version.json"))), UpdateService::kCurrentBuild,
        [](const QUrl&) { return true; }, std::chrono::milliseconds(200), std::chrono::milliseconds(200)));
    updateNow(install);
    EXPECT_EQ(install.message(), QStringLiteral("Couldn't reach ostrel.app. Check this computer's internet connection."));
}

TEST_F(UpdatesSection, ADismissedConfirmationDownloadsNothing)
{
    UpdatesModel model(available, nullptr);
    findUpdate(model);
    // Kept to compare after the refusal: a request for the installer would have replaced it as the
    // server's last one.
    const QByteArray checked = http.lastRequest();
    auto running = model.install()->install(ui.screen);
    ASSERT_TRUE(test::runUntil([&] { return ui.openDialogs().size() == 1; }));
    ui.openDialogs().back()->property("reply").value<DialogResult*>()->reject();
    test::runTask(std::move(running));
    EXPECT_EQ(model.install()->state(), InstallUpdateModel::State::idle);
    EXPECT_EQ(http.lastRequest(), checked);
}

TEST_F(UpdatesSection, OnlyAManagerCanStartTheUpdate)
{
    UpdatesModel model(available, nullptr);
    findUpdate(model);
    for (const bool manage : {false, true}) {
        QQmlComponent component(&ui.engine);
        component.setData("import QtQuick\nimport Ostrel.System\nUpdatesSection { width: 600 }", QUrl(QStringLiteral("updates.qml")));
        // Both properties are set before the component finishes, so its bindings start with them.
        // The pointer owns the section; setting the parent item below only places it in the
        // window, and the section is gone before the next round.
        std::unique_ptr<QQuickItem> section(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{"canManage", manage}, {"model", QVariant::fromValue(static_cast<QObject*>(&model))}})));
        ASSERT_TRUE(section) << component.errorString().toStdString();
        section->setParentItem(ui.screen);
        test::processEvents();
        QQuickItem* button = test::DialogWindow::itemNamed(section.get(), QStringLiteral("updateNow"));
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->isVisible());
        // Staff who can't manage still see the button, but disabled. Looking at its visibility
        // alone would not tell the two rounds apart.
        EXPECT_EQ(button->isEnabled(), manage);
        EXPECT_FALSE(test::DialogWindow::itemNamed(section.get(), QStringLiteral("checkForUpdates"))->isVisible());
    }
}

} // namespace
} // namespace ostrel
