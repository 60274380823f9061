// The update check and the installer download against a small HTTP server in the test.
#include "host/services/updates/update_service.h"

#include "core/json.h"
#include "support/http_stub.h"
#include "support/peak_memory.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace ostrel {
namespace {

// Builds the feed as JSON with the four keys the service reads plus `extra`, so the checks that
// succeed also show that an unknown key does no harm. The build is a double, which lets a case
// send 28.9. The default hash is just 64 letters, enough for a check that does not go on to
// download.
QByteArray feed(const char* version, double build, const char* url, const QByteArray& sha = QByteArray(64, 'a'))
{
    Json json{{"version", version}, {"build", build}, {"url", url}, {"sha256", sha.toStdString()}, {"extra", true}};
    return QByteArray::fromStdString(json.dump());
}

class UpdateServiceTest : public ::testing::Test {
protected:
    QTemporaryDir temp;
    // Declared ahead of the service because the service takes its feed address from this stub's
    // url(). Members are built in this order and destroyed in reverse, so the service is gone
    // before the server it talks to.
    test::HttpStub http;
    // The real timeouts: a short one here would fail a slow but sound answer on a loaded machine.
    UpdateService service{QUrl(http.url("/version.json")), UpdateService::kCurrentBuild, isTrustedInstaller};
    // release() hashes exactly these bytes, so a test that serves anything else under the same
    // release must end in a hash mismatch.
    const QByteArray installer = QByteArray(200'000, 'i');

    // The members are already built when this body runs, so the folder exists before its path is
    // published. On Unix Qt takes its temporary folder from TMPDIR, which keeps the test's
    // downloads inside a folder that is removed with the fixture.
    UpdateServiceTest() { qputenv("TMPDIR", temp.path().toUtf8()); }
    ~UpdateServiceTest() override { qunsetenv("TMPDIR"); }

    // Serves the body with status 200 and runs one check to its end. An empty optional means there
    // is nothing to offer; a feed that cannot be read comes out as an exception instead.
    std::optional<AppUpdate> check(const QByteArray& body)
    {
        http.set("/version.json", {200, body});
        return test::runTask(service.check());
    }
    // Describes a release whose hash matches `installer`. A size of 0 stands for a feed that gave
    // no size, the same value a check returns when the key is missing.
    [[nodiscard]] AppUpdate release(const char* path, std::int64_t size = 0) const
    {
        return {"2.0.1", 28, http.url(QString::fromLatin1(path)),
                QString::fromLatin1(QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex()), size};
    }
};

TEST_F(UpdateServiceTest, OffersOnlyANewerReleaseFromATrustedAddressWithAPlainVersion)
{
    // A trusted host is matched by whole labels: dl.ostrel.app passes, but evilostrel.app, which
    // has the same ending, and ostrel.app.evil.example, which has the same beginning, do not. The
    // version becomes part of the installer's file name, so "../../x" must not get through. A
    // version of 40 characters passes and one of 41 does not.
    struct Case {
        const char* version;
        double build;
        const char* url;
        bool offered;
    } const cases[] = {
        {"2.0", 28, "https://ostrel.app/setup.exe", true},
        {"2.0", 28.9, "https://dl.ostrel.app/setup.exe", true},
        {"2.0", 28, "https://get.dorvane.app/setup.exe", true},
        {"1.9", 27, "https://ostrel.app/setup.exe", false},
        {"2.0", 28, "http://ostrel.app/setup.exe", false},
        {"2.0", 28, "https://evilostrel.app/setup.exe", false},
        {"2.0", 28, "https://ostrel.app.evil.example/setup.exe", false},
        {"../../x", 28, "https://ostrel.app/setup.exe", false},
        {"2.0 beta", 28, "https://ostrel.app/setup.exe", false},
        {"", 28, "https://ostrel.app/setup.exe", false},
        {"1234567890123456789012345678901234567890", 28, "https://ostrel.app/setup.exe", true},
        {"12345678901234567890123456789012345678901", 28, "https://ostrel.app/setup.exe", false},
    };
    for (const Case& c : cases) {
        const std::optional<AppUpdate> update = check(feed(c.version, c.build, c.url));
        EXPECT_EQ(update.has_value(), c.offered) << c.version << " " << c.build << " " << c.url;
        if (update) {
            // The row with build 28.9 also lands here, so a fraction is cut off and not rounded up
            // to 29.
            EXPECT_EQ(update->build, 28);
        }
    }
    // Header names are case-insensitive in HTTP, hence the lower-casing. Without this header a
    // cache on the way could keep answering with an old feed.
    EXPECT_TRUE(http.lastRequest().toLower().contains("cache-control: no-cache"));
}

TEST_F(UpdateServiceTest, ReadsTheFeedsKeys)
{
    // The hash goes in as capital letters and is expected back in small ones, the form release()
    // also uses.
    const std::optional<AppUpdate> update = check(feed("2.0", 30, "https://ostrel.app/s.exe", QByteArray(64, 'A')));
    ASSERT_TRUE(update);
    EXPECT_EQ(*update, (AppUpdate{"2.0", 30, "https://ostrel.app/s.exe", QString(64, 'a'), 0}));
    // A size written as 1.5e3 is a floating-point number in JSON and still reads as 1500. The
    // two-character hash passes as well, so its length is no ground for refusing a feed at this
    // stage.
    EXPECT_EQ(check(R"({"version":"2","build":30,"url":"https://ostrel.app/s","sha256":"ab","size":1.5e3})")->size, 1500);

    // A missing version, a build given as text, a missing hash, an array at the top and plain
    // text. These must throw and not come back as an empty optional, which would look like "no
    // newer release".
    for (const char* broken : {R"({"build":30,"url":"u","sha256":"ab"})", R"({"version":"2","build":"30","url":"u","sha256":"ab"})",
                               R"({"version":"2","build":30,"url":"u"})", "[]", "not json"}) {
        http.set("/version.json", {200, broken});
        EXPECT_THROW(test::runTask(service.check()), JsonFormatError) << broken;
    }
    // Neither byte can occur in valid UTF-8, so this covers a body that fails as text before its
    // JSON matters.
    http.set("/version.json", {200, "\xff\xfe"});
    EXPECT_THROW(test::runTask(service.check()), JsonFormatError);
}

TEST_F(UpdateServiceTest, AFeedAnsweredWithAnotherStatusFails)
{
    // 304 is not an error in HTTP, but it carries no feed, so the check has to fail on it just as
    // it does on 500. The try block is used in place of EXPECT_THROW because the status and the
    // text are compared too.
    for (const int status : {304, 500}) {
        http.set("/version.json", {status, {}});
        try {
            test::runTask(service.check());
            ADD_FAILURE() << status;
        } catch (const HttpError& error) {
            EXPECT_EQ(error.status, status);
            EXPECT_EQ(std::string(error.what()), "HTTP " + std::to_string(status));
        }
    }
}

TEST_F(UpdateServiceTest, ASilentServerTimesOut)
{
    // Both limits are shortened here, one service being used for a check and for a download
    // against a server that accepts the request and says nothing.
    UpdateService impatient{QUrl(http.url("/version.json")), UpdateService::kCurrentBuild, isTrustedInstaller,
                            std::chrono::milliseconds(300), std::chrono::milliseconds(300)};
    http.set("/version.json", {.silent = true});
    EXPECT_THROW(test::runTask(impatient.check()), NetworkTimeout);
    http.set("/setup.exe", {.silent = true});
    EXPECT_THROW(test::runTask(impatient.download(release("/setup.exe"))), NetworkTimeout);
}

TEST_F(UpdateServiceTest, AFeedThatTricklesFailsOnceTheWholeBodyIsLate)
{
    // Each byte comes well within the limit; the body as a whole would take 20 s.
    UpdateService impatient{QUrl(http.url("/version.json")), UpdateService::kCurrentBuild, isTrustedInstaller,
                            std::chrono::seconds(2), std::chrono::seconds(2)};
    QByteArray body = feed("2.0.1", 28, "https://ostrel.app/setup.exe");
    // Spaces after the closing brace are legal JSON, so the padding makes the body long without
    // making it invalid. At 200 bytes and 100 ms a byte it needs 20 s, ten times the limit of 2 s.
    body += QByteArray(200 - body.size(), ' ');
    http.set("/version.json", {.body = body, .trickle = std::chrono::milliseconds(100)});
    EXPECT_THROW(test::runTask(impatient.check()), NetworkTimeout);
}

TEST_F(UpdateServiceTest, AFeedOverTheLimitIsRefusedWithoutBeingHeld)
{
    QByteArray body = feed("2.0.1", 28, "https://ostrel.app/setup.exe");
    // Pads the feed to exactly the limit, which must still be read; the single extra space below
    // takes it one byte over.
    body += QByteArray(UpdateService::kMaxFeedBytes - body.size(), ' ');
    EXPECT_TRUE(check(body)) << "a feed of the limit is read";
    http.set("/version.json", {200, body + ' '});
    EXPECT_THROW(test::runTask(service.check()), FeedTooLarge);

    // A gigabyte, sent a mebibyte at a time, with its length told ahead and without.
    for (const bool withLength : {true, false}) {
        http.set("/version.json", {.body = QByteArray(1024 * 1024, ' '), .withLength = withLength, .copies = 1024});
        // With a length the service could refuse from the header, but without one it has to count
        // while it reads. Growth below 32 MiB against an offered 1 GiB shows in both cases that
        // the body was not collected first.
        const qint64 growth = test::peakGrowth([&] { EXPECT_THROW(test::runTask(service.check()), FeedTooLarge); });
        EXPECT_LT(growth, 32 * 1024 * 1024) << withLength;
    }
}

TEST_F(UpdateServiceTest, DownloadsAndVerifiesTheInstallerWithProgress)
{
    http.set("/setup.exe", {200, installer});
    // The folder may not exist before the first download, so the test creates it to plant a
    // leftover file there.
    QDir().mkpath(UpdateService::downloadFolder());
    QFile stray(QDir(UpdateService::downloadFolder()).filePath("old.exe"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();

    std::vector<double> progress;
    const QString file = test::runTask(service.download(release("/setup.exe"), [&](double p) { progress.push_back(p); }));
    EXPECT_EQ(file, QDir(UpdateService::downloadFolder()).filePath("Ostrel-Setup-2.0.1.exe"));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), installer);
    EXPECT_FALSE(stray.exists()) << "a download starts from an emptied folder";
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);
    EXPECT_EQ(service.install(file), file) << "this system leaves installing to staff";
}

TEST_F(UpdateServiceTest, WithoutAnySizeTheDownloadWorksWithoutProgress)
{
    // The server sends no length and the release has size 0, so there is no total to divide by and
    // the callback is not called, while the file still arrives whole.
    http.set("/setup.exe", {200, installer, false});
    int calls = 0;
    const QString file = test::runTask(service.download(release("/setup.exe"), [&](double) { ++calls; }));
    EXPECT_EQ(QFileInfo(file).size(), installer.size());
    EXPECT_EQ(calls, 0);

    std::vector<double> progress;
    // The feed claims 100,000 bytes and 200,000 arrive, which would make the last fraction 2.0.
    // The wrong size does not fail the download; the hash decides.
    test::runTask(service.download(release("/setup.exe", installer.size() / 2), [&](double p) { progress.push_back(p); }));
    ASSERT_FALSE(progress.empty());
    EXPECT_DOUBLE_EQ(progress.back(), 1.0) << "held at 1 when more arrives than the feed said";
}

TEST_F(UpdateServiceTest, AMissingOrDamagedInstallerFailsAndLeavesNoFile)
{
    http.set("/setup.exe", {404, "gone"});
    try {
        test::runTask(service.download(release("/setup.exe")));
        ADD_FAILURE();
    } catch (const InstallerUnavailable& error) {
        EXPECT_EQ(error.status, 404);
        EXPECT_STREQ(error.what(), "The installer is not available (HTTP 404)");
    }
    EXPECT_TRUE(QDir(UpdateService::downloadFolder()).isEmpty()) << "no installer file for a refused download";

    // One byte more than `installer` is enough to change the hash. The folder must be empty
    // afterwards, so that a file that failed the check cannot be picked up and run.
    http.set("/setup.exe", {200, installer + "x"});
    EXPECT_THROW(test::runTask(service.download(release("/setup.exe"))), DamagedInstaller);
    EXPECT_TRUE(QDir(UpdateService::downloadFolder()).isEmpty());
}

} // namespace
} // namespace ostrel
