/*
 * Checks how guest pages get versioned links and how an If-None-Match header is compared with an
 * etag. The files come from a map in place of the bundle, so the expected marks can be computed
 * from known contents.
 */
#include "host/server/guest_files.h"

#include <gtest/gtest.h>

#include <map>

namespace ostrel {
namespace {

TEST(GuestFiles, PageLinksGetVersionsOnlyForWellFormedLinksToFilesThatExist)
{
    const std::map<QString, QByteArray> files{
        {QStringLiteral("page.html"),
         "<script src=\"/g/app.js\"></script><link href='/g/app.css'><a href=\"/g/app.css'>x</a>"
         "<img src=\"/g/Logo.svg\"><img src=\"/g/gone.png\"><script src='/g/app.js'></script>"},
        {QStringLiteral("app.js"), "js"},
        {QStringLiteral("app.css"), "css"},
    };
    // An empty optional tells the server that the file does not exist.
    GuestFiles guestFiles([&](const QString& name) -> std::optional<QByteArray> {
        const auto found = files.find(name);
        return found == files.end() ? std::nullopt : std::optional(found->second);
    });
    const QByteArray js = fingerprint("js").left(10);
    const QByteArray css = fingerprint("css").left(10);
    const HttpResponse page = guestFiles.serve(QStringLiteral("page.html"), {});
    // Both well-formed app.js links and the app.css link gain a mark, each keeping its own quote
    // style. The link with mismatched quotes and the two to files not in the map stay as written.
    EXPECT_EQ(page.body, "<script src=\"/g/app.js?v=" + js + "\"></script><link href='/g/app.css?v=" + css
                             + "'><a href=\"/g/app.css'>x</a><img src=\"/g/Logo.svg\"><img src=\"/g/gone.png\">"
                               "<script src='/g/app.js?v=" + js + "'></script>");
    // The etag covers the page after the marks went in, so a changed script changes the page's
    // etag too.
    EXPECT_EQ(page.header("etag"), etagOf(page.body));
}

TEST(GuestFiles, EtagMatching)
{
    const QByteArray etag = "\"0123456789abcdef0123\"";
    EXPECT_TRUE(matchesEtag(etag, etag));
    // The weak prefix is ignored, and a list matches when one of its members does, whatever the
    // spaces around the commas.
    EXPECT_TRUE(matchesEtag("W/" + etag, etag));
    EXPECT_TRUE(matchesEtag("\"a\" ,  " + etag, etag));
    // The wildcard is not honoured, and a tag lacking its opening quote is no match.
    EXPECT_FALSE(matchesEtag("*", etag));
    EXPECT_FALSE(matchesEtag("", etag));
    EXPECT_FALSE(matchesEtag(etag.mid(1), etag));
}

} // namespace
} // namespace ostrel
