/*
 * Drives a running host server over real HTTP, from access codes to caching, compression and error
 * answers. The fixture supplies the server, its services and the database; tests change state
 * through the services or directly on the database and then look at what a client receives. Most
 * requests go through a one-shot fetch, while the raw client puts several on one connection. The
 * import test also blocks the database worker through SQLite hooks, so the order of hold, request
 * and release matters there.
 */
#include "core/async/task.h"
#include "host/server/compression.h"
#include "host/server/guest_files.h"
#include "host/services/staff/error_log.h"
#include "shared/strings/guest_strings.h"

#include <QImage>
#include <QBuffer>

#include <sqlite3.h>
#include <zlib.h>

#include <atomic>
#include <cstring>
#include <semaphore>

#include "server_fixture.h"

namespace ostrel {
namespace {

using test::fetch;
using test::RawClient;
using test::runTask;

// Returns the unpacked bytes, or the text "not gzip" when the stream is not complete, so a
// comparison fails with a readable value.
QByteArray gunzip(const QByteArray& bytes)
{
    z_stream zs{};
    // 15 is the largest window, and adding 16 makes zlib accept a gzip header and nothing else.
    inflateInit2(&zs, 15 + 16);
    // Room for 1 MiB. A larger result would not reach the stream's end in the single inflate call
    // and would count as "not gzip".
    QByteArray out(1 << 20, Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    zs.avail_in = uInt(bytes.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    const int result = inflate(&zs, Z_FINISH);
    out.truncate(qsizetype(zs.total_out));
    inflateEnd(&zs);
    return result == Z_STREAM_END ? out : QByteArray("not gzip");
}

Json bodyJson(const test::Reply& reply)
{
    return parseJson(reply.body.toStdString());
}

// The mark a page link carries after "?v=": the first ten characters of the file's fingerprint.
QByteArray version(const QByteArray& bytes)
{
    return fingerprint(bytes).left(10);
}

class HostServerTest : public test::ServerFixture {};

// Holds the database worker at the first commit after the one that stored dishes, so an import
// has written its dishes and is still running, until released.
struct ImportHold {
    // The flags are atomic because the hooks run on the database worker while the test's thread
    // polls.
    std::atomic<bool> dishesWritten{false};
    std::atomic<bool> dishesCommitted{false};
    std::atomic<bool> held{false};
    // Starts at zero, so the worker's acquire blocks until the test releases it.
    std::binary_semaphore release{0};

    // SQLite's update hook, called for each row changed. Rows of other tables, such as the
    // categories an import writes, do not count.
    static void written(void* self, int, const char*, const char* table, sqlite3_int64)
    {
        if (std::strcmp(table, "items") == 0)
            static_cast<ImportHold*>(self)->dishesWritten = true;
    }
    // SQLite's commit hook. The first commit after a dish was written just sets dishesCommitted;
    // the next one sets held and blocks. As held stays true, later commits pass.
    static int committing(void* self)
    {
        auto& hold = *static_cast<ImportHold*>(self);
        if (hold.dishesCommitted && !hold.held) {
            // Set before blocking, since the test waits for this flag before it sends its request.
            hold.held = true;
            hold.release.acquire();
        } else if (hold.dishesWritten) {
            hold.dishesCommitted = true;
        }
        // Zero lets the commit go ahead; any other value would turn it into a rollback.
        return 0;
    }
};

// The photos and content are taken by value, so they live in the coroutine's frame while it is
// suspended. The menu service and the flag are pointers and must outlive it. An import that throws
// leaves done false.
QCoro::Task<> importInto(MenuService* menu, ImageStore photos, Json content, bool* done)
{
    auto importing = menu->importMenu(content, photos, false);
    co_await importing;
    *done = true;
}

TEST_F(HostServerTest, EveryRouteAnswersWithItsStatus)
{
    const QByteArray code = tableCode(addTable("1")).toUtf8();
    const QByteArray kitchen = runTask(guests.kitchenCode()).toUtf8();
    const QByteArray player = runTask(guests.musicCode()).toUtf8();
    // The song's file does not exist, so /music/t1 is 401 without the player's code and 404 with
    // it: the code is checked before the file is looked for.
    music.library = {{"t1", "/nowhere/a.mp3", "Song", "Singer"}};
    const struct {
        // The code travels in the query. The socket routes check it before the kind of connection:
        // plain GETs to /ws get 401 without a code and 404 with one. The pages under /k/ and /m/
        // are served without any check.
        QByteArray target;
        int status;
        QByteArray body;  // compared when not empty
    } cases[] = {
        {"/api/menu", 401, R"({"code":"unauthorized","message":"This QR code is not valid any more. Please ask the staff."})"},
        {"/api/menu?table=zzzzzzzzzz", 401, ""},
        {"/api/songs?table=" + code, 200, R"({"songs":[{"id":"t1","title":"Song","artist":"Singer"}]})"},
        {"/api/songs", 401, ""},
        {"/api/kitchen?code=" + kitchen, 200, R"({"ok":true})"},
        {"/api/kitchen?code=wrong", 401, ""},
        {"/api/music?code=" + player, 200, R"({"ok":true})"},
        {"/api/music", 401, ""},
        {"/music/t1", 401, ""},
        {"/music/t1?code=" + player, 404, ""},
        {"/ws", 401, ""},
        {"/ws?table=" + code, 404, "Only WebSocket connections are supported."},
        {"/kws?code=" + kitchen, 404, "Only WebSocket connections are supported."},
        {"/kws", 401, ""},
        {"/mws?code=" + player, 404, "Only WebSocket connections are supported."},
        {"/k/anything", 200, ""},
        {"/m/anything", 200, ""},
        {"/g/logo.svg", 200, ""},
        {"/nothing/here", 404, "Route not found"},
        {"/t/", 404, "Route not found"},
        {"/images/" + QByteArray(40, 'a'), 404, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        const auto reply = get(c.target);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, c.status);
        if (!c.body.isEmpty()) {
            EXPECT_EQ(reply->body, c.body);
        }
    }
    // Compared loosely, as the menu's body depends on stored data.
    const auto menuReply = get("/api/menu?table=" + code);
    EXPECT_EQ(menuReply->status, 200);
    EXPECT_EQ(menuReply->header("content-type"), "application/json; charset=utf-8");
    EXPECT_TRUE(bodyJson(*menuReply).contains("items"));

    // With music off guests get an empty list, not an error, while the player's code, valid until
    // now, is refused.
    music.on = false;
    EXPECT_EQ(get("/api/songs?table=" + code)->body, R"({"songs":[]})");
    EXPECT_EQ(get("/api/music?code=" + player)->status, 401);
    EXPECT_EQ(fetch(port(), "/", {}, "POST")->body, "Route not found");
}

TEST_F(HostServerTest, TheMenuIsBuiltOncePerChangeAndRevalidatesByEtag)
{
    const QByteArray target = "/api/menu?table=" + tableCode(addTable("1")).toUtf8();
    const auto first = get(target);
    EXPECT_EQ(first->header("etag"), etagOf(first->body));
    // Sending back the etag just received must save the body.
    EXPECT_EQ(get(target, "If-None-Match: " + first->header("etag") + "\r\n")->status, 304);

    runTask(menu.saveCategory(LText::single(QStringLiteral("en"), QStringLiteral("Soups"))));
    // Lets pending events run, so that news of the change can reach the server before the next
    // request.
    test::processEvents();
    // The old etag is sent on purpose: a 200 shows it no longer matches the rebuilt menu.
    const auto changed = get(target, "If-None-Match: " + first->header("etag") + "\r\n");
    EXPECT_EQ(changed->status, 200);
    EXPECT_TRUE(changed->body.contains("Soups"));

    // A write that announces nothing on the bus (as an order taking the last portions) still
    // reaches phones.
    runTask(db.run([](Connection& c) {
        c.execute(R"(UPDATE categories SET name = '{"en":"Broths"}')");
        // The statement bypasses the menu service, so the table it touched has to be named here.
        c.noteChanged("categories");
    }));
    EXPECT_TRUE(get(target)->body.contains("Broths"));
}

TEST_F(HostServerTest, WhileAMenuImportRunsPhonesGetTheLastBuiltMenuAndTheNewOneOnceItEnds)
{
    const QByteArray target = "/api/menu?table=" + tableCode(addTable("1")).toUtf8();
    runTask(menu.saveCategory(LText::single(QStringLiteral("en"), QStringLiteral("Soups"))));
    // This request makes the server build the menu with "Soups", the one it must fall back on
    // during the import.
    ASSERT_TRUE(get(target)->body.contains("Soups"));

    ImportHold hold;
    // The hooks belong to the connection, so they are installed in a job on the database. They
    // keep a pointer to hold, which must outlive them.
    runTask(db.run([&hold](Connection& c) {
        sqlite3_update_hook(c.handle(), &ImportHold::written, &hold);
        sqlite3_commit_hook(c.handle(), &ImportHold::committing, &hold);
    }));
    const Json file = {{"format", "dorvane-menu"},
                       {"version", 1},
                       {"categories", Json::array({{{"id", 1}, {"name", {{"en", "Imported"}}}}})},
                       {"items", Json::array({{{"id", 1}, {"categoryId", 1}, {"name", {{"en", "Imported dish"}}}, {"price", 9000}}})}};
    bool imported = false;
    // Started without waiting, because the import cannot finish until the test releases it further
    // down.
    spawn(importInto(&menu, images, file, &imported));
    ASSERT_TRUE(test::runUntil([&] { return hold.held.load(); }));
    // The worker is blocked now, so an answer that needed a database read could not arrive.
    const auto during = get(target);
    // Released before the first assertion: a failed ASSERT leaves the test at once, and the worker
    // would stay blocked on a semaphore that is going away.
    hold.release.release();
    ASSERT_TRUE(during) << "answered without waiting for the import";
    EXPECT_EQ(during->status, 200);
    EXPECT_TRUE(during->body.contains("Soups"));
    EXPECT_FALSE(during->body.contains("Imported dish"));

    ASSERT_TRUE(test::runUntil([&] { return imported; }));
    // The hooks point at a local variable, so they are removed before the test returns.
    runTask(db.run([](Connection& c) {
        sqlite3_update_hook(c.handle(), nullptr, nullptr);
        sqlite3_commit_hook(c.handle(), nullptr, nullptr);
    }));
    EXPECT_TRUE(get(target)->body.contains("Imported dish"));
}

TEST_F(HostServerTest, TablePagesAreTheIndexWithVersionedLinks)
{
    const auto index = get("/");
    // This test creates no table with that code. The page is the same for all, and the code is
    // checked when the page asks for data.
    const auto card = get("/t/abcdefghjk");
    ASSERT_EQ(index->status, 200);
    EXPECT_EQ(index->header("content-type"), "text/html; charset=utf-8");
    EXPECT_EQ(card->body, index->body);
    EXPECT_EQ(card->header("etag"), index->header("etag"));
    EXPECT_EQ(index->header("etag"), etagOf(index->body));

    const QByteArray js = *readBundledGuestFile(QStringLiteral("phone.js"));
    const QByteArray svg = *readBundledGuestFile(QStringLiteral("logo.svg"));
    // The page has links in both quote styles, and each must keep its own.
    EXPECT_TRUE(index->body.contains("\"/g/phone.js?v=" + version(js) + '"'));
    EXPECT_TRUE(index->body.contains("'/g/logo.svg?v=" + version(svg) + '\''));
}

TEST_F(HostServerTest, VersionMarkMakesAFileImmutableAndAMatchingEtagAnswers304)
{
    const QByteArray js = *readBundledGuestFile(QStringLiteral("app.js"));
    const auto plain = get("/g/app.js");
    const auto marked = get("/g/app.js?v=" + version(js));
    // A mark that does not fit the file's content still gets the file, but not the year-long
    // caching. Otherwise a client could keep the wrong bytes under that link.
    const auto other = get("/g/app.js?v=0000000000");
    EXPECT_EQ(plain->body, js);
    EXPECT_EQ(plain->header("cache-control"), "no-cache");
    EXPECT_EQ(other->header("cache-control"), "no-cache");
    EXPECT_EQ(marked->header("cache-control"), "public, max-age=31536000, immutable");
    EXPECT_EQ(marked->header("etag"), plain->header("etag"));

    const QByteArray etag = plain->header("etag");
    // A weak form of the tag, and a list with the tag in the middle and stray spaces around it.
    for (const QByteArray& ifNoneMatch : {"W/" + etag, "\"nope\", " + etag + " , \"other\""}) {
        const auto again = get("/g/app.js", "If-None-Match: " + ifNoneMatch + "\r\n");
        EXPECT_EQ(again->status, 304);
        EXPECT_EQ(again->header("etag"), etag);
        // The 304 repeats the etag and the caching rule the full answer would have carried.
        EXPECT_EQ(again->header("cache-control"), "no-cache");
        EXPECT_TRUE(again->body.isEmpty());
    }
    EXPECT_EQ(get("/g/app.js", "If-None-Match: *\r\n")->status, 200);
}

TEST_F(HostServerTest, GuestFileNamesOutsideTheBundleAre404)
{
    // Wrong case, no extension, an unknown one, a second dot, encoded and backslash steps to a
    // parent folder, a zero byte, an absolute path, and last a well-formed name that is not
    // bundled.
    for (const char* name : {"App.js", "app", "app.txt", "a.b.js", "..%2Fapp.js", "%2e%2e%2fapp.js", "..\\app.js",
                             "app.js%00.png", "..", "%2Fetc%2Fpasswd.css", "nothere.js"}) {
        SCOPED_TRACE(name);
        const auto reply = get(QByteArray("/g/") + name);
        EXPECT_EQ(reply->status, 404);
        EXPECT_TRUE(reply->body.isEmpty());
    }
    // index.html exists and is served at "/", yet a parent step must not lead to it.
    EXPECT_EQ(get("/g/../index.html")->status, 404);
}

TEST_F(HostServerTest, HeadAnswersLikeGetWithoutTheBodyOnTheSameConnection)
{
    RawClient client(port());
    // Both requests go out in one write, so stray body bytes after the HEAD answer would spoil the
    // reading of the GET's.
    client.send("HEAD /g/app.js HTTP/1.1\r\nHost: h\r\n\r\nGET /g/app.js HTTP/1.1\r\nHost: h\r\n\r\n");
    // The answer states a length but has no body, which the reader cannot tell from the headers
    // alone, hence the argument.
    const auto head = client.next(true);
    const auto full = client.next();
    ASSERT_TRUE(head && full);
    EXPECT_EQ(head->status, 200);
    EXPECT_TRUE(head->body.isEmpty());
    EXPECT_EQ(head->header("content-length"), QByteArray::number(full->body.size()));
    EXPECT_EQ(head->header("etag"), full->header("etag"));
    EXPECT_EQ(full->body, *readBundledGuestFile(QStringLiteral("app.js")));
    EXPECT_EQ(fetch(port(), "/nothing", {}, "HEAD")->status, 404);
}

TEST_F(HostServerTest, PipelinedRequestsAreAnsweredInOrder)
{
    const QByteArray code = tableCode(addTable("1")).toUtf8();
    RawClient client(port());
    // The menu is read from the database and finishes after the file answers would.
    client.send("GET /api/menu?table=" + code + " HTTP/1.1\r\n\r\nGET /g/app.css HTTP/1.1\r\n\r\nGET /nope HTTP/1.1\r\n\r\n");
    // Each answer is recognised by its type or text, which shows that the quicker ones waited
    // their turn.
    EXPECT_EQ(client.next()->header("content-type"), "application/json; charset=utf-8");
    EXPECT_EQ(client.next()->header("content-type"), "text/css; charset=utf-8");
    EXPECT_EQ(client.next()->body, "Route not found");
}

TEST_F(HostServerTest, GzipForClientsThatTakeItCompressedOncePerEtag)
{
    const QByteArray js = *readBundledGuestFile(QStringLiteral("app.js"));
    // A smaller file would be sent as it is, and the checks below would test nothing.
    ASSERT_GE(js.size(), Compression::kMinBytes);
    const auto zipped = get("/g/app.js", "Accept-Encoding: br, gzip;q=0.8\r\n");
    EXPECT_EQ(zipped->header("content-encoding"), "gzip");
    EXPECT_EQ(zipped->header("vary"), "Accept-Encoding");
    EXPECT_EQ(zipped->header("content-length"), QByteArray::number(zipped->body.size()));
    // The etag is that of the uncompressed file, so both forms share one tag.
    EXPECT_EQ(zipped->header("etag"), etagOf(js));
    EXPECT_EQ(zipped->header("cache-control"), "no-cache");
    EXPECT_EQ(gunzip(zipped->body), js);
    const auto compressions = server.compression().compressions();
    // The Accept-Encoding text differs from the first request's, yet the stored result is reused:
    // same bytes, same count.
    EXPECT_EQ(get("/g/app.js", "Accept-Encoding: gzip\r\n")->body, zipped->body);
    EXPECT_EQ(server.compression().compressions(), compressions);

    // No header at all, and two ways of writing a zero weight.
    for (const QByteArray& refusing : {QByteArray(), QByteArray("Accept-Encoding: gzip;q=0\r\n"),
                                       QByteArray("Accept-Encoding: identity, gzip;q=0.000\r\n")}) {
        const auto plain = get("/g/app.js", refusing);
        EXPECT_TRUE(plain->header("content-encoding").isEmpty());
        EXPECT_EQ(plain->body, js);
    }
}

TEST_F(HostServerTest, StringsHoldOnlyTheAskedLanguagesWithEnglish)
{
    // Case and the encoded space are ignored, the unknown xx is dropped, and English joins without
    // being asked for.
    const auto some = get("/api/strings?lang=DE,%20mn,xx");
    ASSERT_EQ(some->status, 200);
    const Json body = bodyJson(*some);
    EXPECT_EQ(body["product"], "Ostrel");
    EXPECT_EQ(body["site"], utf8(runTask(guests.siteId())));
    // The list of languages stays complete even though the texts hold just three of them.
    EXPECT_EQ(body["languages"].size(), 9u);
    // Gathers the languages over all texts, so one text with an extra language is enough to fail.
    std::set<std::string> languages;
    for (const auto& [key, texts] : body["strings"].items())
        for (const auto& [language, text] : texts.items())
            languages.insert(language);
    EXPECT_EQ(languages, (std::set<std::string>{"de", "en", "mn"}));
    // The order asked for does not matter: both requests yield the same body and so the same etag.
    EXPECT_EQ(get("/api/strings?lang=mn,de")->header("etag"), some->header("etag"));

    const auto whole = get("/api/strings");
    EXPECT_EQ(bodyJson(*whole)["strings"], guestStrings().toJson());
    // When no asked language is known, the answer is the whole table and not English alone.
    EXPECT_EQ(get("/api/strings?lang=xx")->header("etag"), whole->header("etag"));
    const auto again = get("/api/strings", "If-None-Match: " + whole->header("etag") + "\r\n");
    EXPECT_EQ(again->status, 304);
    EXPECT_EQ(again->header("cache-control"), "no-cache");
}

TEST_F(HostServerTest, AMalformedPageIs400AndAFailingRouteIs500)
{
    HostServer::Options options = freePorts();
    // Only the index exists here, and its bytes 0xff 0xfe are not valid UTF-8.
    options.readGuestFile = [](const QString& name) -> std::optional<QByteArray> {
        if (name == u"index.html")
            return QByteArray("<p>\xff\xfe</p>");
        return std::nullopt;
    };
    // A second server over the same services, on a port of its own.
    HostServer broken(services, options);
    runTask(broken.start());
    const auto reply = fetch(*broken.boundPort(), "/");
    EXPECT_EQ(reply->status, 400);
    EXPECT_EQ(bodyJson(*reply)["code"], "bad_request");

    // A database that cannot be read fails the menu read; the log names the path, not the code.
    ErrorLog& log = ErrorLog::open(dir.path());
    const QByteArray code = tableCode(addTable("1")).toUtf8();
    // The code was fetched first, as it could not be read once its table is gone.
    onDb([](Connection& c) { c.execute("DROP TABLE dining_tables"); });
    const auto failed = fetch(*broken.boundPort(), "/api/menu?table=" + code);
    EXPECT_EQ(failed->status, 500);
    EXPECT_EQ(failed->body, R"({"code":"internal","message":"Server error"})");
    // The log entry may arrive after the reply, so the test waits for it.
    EXPECT_TRUE(test::runUntil([&] { return log.read().contains(QStringLiteral("HTTP /api/menu: ")); }));
    // The code is part of the query, which must stay out of the log.
    EXPECT_FALSE(log.read().contains(QString::fromUtf8(code)));
    runTask(broken.stop());
}

TEST_F(HostServerTest, StoredSettingsThatCannotBeReadAreTheServersErrorLoggedOnce)
{
    ErrorLog& log = ErrorLog::open(dir.path());
    const QByteArray target = "/api/menu?table=" + tableCode(addTable("1")).toUtf8();
    // 1e400 is well-formed JSON but exceeds the range of a double, which ends near 1.8e308, so the
    // stored value cannot be read.
    runTask(settings.setValue(QStringLiteral("restaurant"), QStringLiteral(R"({"name":1e400})")));

    const auto reply = get(target);
    // The request itself was fine, so the answer is 500 and not 400, and its body says nothing of
    // the cause.
    EXPECT_EQ(reply->status, 500);
    EXPECT_EQ(reply->body, R"({"code":"internal","message":"Server error"})");
    EXPECT_TRUE(test::runUntil([&] { return log.read().contains(QStringLiteral("HTTP /api/menu: ")); }));
    // Gives a second entry the chance to arrive; counting at once could miss it.
    test::processEvents();
    EXPECT_EQ(log.read().count(QStringLiteral("HTTP /api/menu: ")), 1);
}

} // namespace
} // namespace ostrel
