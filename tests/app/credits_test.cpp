// The credits entries and the Markdown turned into plain text.
#include "app/credits.h"

#include <QDir>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(PlainCredits, TurnsMarkdownIntoPlainText)
{
    // The "# " title line goes, while a "## " heading keeps its words. Table cells are joined by
    // ", ", and the two rule rows leave a single empty line between "Dish, Author" and "Soup,
    // Ann". Longer runs of empty lines shrink to one, and those at either end vanish.
    const std::pair<const char*, const char*> cases[] = {
        {"# Title\nText", "Text"},
        {"## Photos\nText", "Photos\nText"},
        {"| Dish | Author |\n| :--- | ---: |\n|---|---|\n| Soup | Ann |", "Dish, Author\n\nSoup, Ann"},
        {"| a | b", "a, b"},
        {"A **bold** word", "A bold word"},
        {"See [the site](https://example.org/x) now", "See the site (https://example.org/x) now"},
        {"one\n\n\n\ntwo", "one\n\ntwo"},
        {"\n\n  one  \r\ntwo\r\n\n", "one\ntwo"},
    };
    for (const auto& [markdown, plain] : cases)
        EXPECT_EQ(plainCredits(QString::fromUtf8(markdown)), QString::fromUtf8(plain)) << markdown;
}

TEST(Credits, GivesTheIconsAndThenTheSamplePhotos)
{
    std::vector<LicenseEntry> entries;
    credits([&](LicenseEntry e) { entries.push_back(std::move(e)); });
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].packages, QStringList{"Material Icons"});
    EXPECT_EQ(entries[0].text.count("\n\n"), 2) << "three paragraphs";
    EXPECT_EQ(entries[1].packages, QStringList{"Sample menu photos"});
    // The number is counted from the resource folder, so the credit's first sentence has to change
    // whenever a picture is added or removed.
    const auto pictures = QDir(QStringLiteral(":/menu_samples")).entryList({QStringLiteral("*.jpg")}, QDir::Files).size();
    EXPECT_TRUE(entries[1].text.startsWith(QStringLiteral("The %1 pictures").arg(pictures))) << entries[1].text.toStdString();
    EXPECT_FALSE(entries[1].text.contains(u"cmake")) << "a credit, not notes for developers";
}

TEST(Credits, AMissingAssetFailsAfterTheFirstEntry)
{
    std::vector<LicenseEntry> entries;
    // The icons' entry is handed over before the asset is needed, so the caller already holds it
    // when the error arrives.
    EXPECT_ANY_THROW(credits([&](LicenseEntry e) { entries.push_back(std::move(e)); }, ":/missing/CREDITS.md"));
    EXPECT_EQ(entries.size(), 1U);
}

TEST(Credits, RegisteringAddsOneSource)
{
    // The sources are shared by the whole process, so the test compares with the earlier size and
    // calls the last one.
    const std::size_t before = licenseSources().size();
    registerCredits();
    ASSERT_EQ(licenseSources().size(), before + 1);
    int seen = 0;
    licenseSources().back()([&](const LicenseEntry&) { ++seen; });
    EXPECT_EQ(seen, 2);
}

} // namespace
} // namespace ostrel
