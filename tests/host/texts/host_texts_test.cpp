/*
 * Checks how staff texts are looked up, filled and translated, first by example and then across
 * every table. The example tests set the language, call hs() and compare the result, which goes
 * from key to translation, then plural form, then named values. The later tests parse keys and
 * translations with their own small regular expressions and compare placeholders and plural forms.
 * The last one scans the program's sources for texts shown to staff and requires each in every
 * language table. The current staff language is shared by the whole process, so tests that change
 * it use the fixture that restores it.
 */
#include "host/texts/host_texts.h"

#include "core/build_config.h"
#include "host/texts/staff_languages.h"
#include "host/texts/tables/foreign_texts.h"
#include "host/texts/tables/mongolian_texts.h"

#include <QDirIterator>
#include <QFile>
#include <QMultiHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <limits>

namespace ostrel {
namespace {

// These English texts are also the lookup keys, so they must match the tables' keys character for
// character; with one changed space the lookup would miss and the English would be shown.
const QString kDish = QStringLiteral("{n, plural, one{# dish} other{# dishes}}");
const QString kSeats = QStringLiteral("{table} · {n, plural, one{# seat} other{# seats}}");
const QString kTablesInUse =
    QStringLiteral("{n} of {total} tables in use · {guests, plural, one{# guest} other{# guests}}");
const QString kUpdateMissing =
    QStringLiteral("{site} did not provide the update (HTTP {status}). Try again later, or write to {email}.");
const QString kUnreachable = QStringLiteral("Couldn't reach {site}. Check this computer's internet connection.");

struct Case {
    QString language;
    QString key;
    TextArgs args;
    QString expected;
};

// Each test may switch the staff language; the one before it is put back afterwards.
class HostTexts : public ::testing::Test {
protected:
    // Without this, the language of the last row run would leak into the next test, and
    // StartsInMongolian would depend on the order of the tests.
    void TearDown() override { setCurrentStaffLanguage(m_saved); }

    void expectAll(const std::vector<Case>& cases)
    {
        for (const auto& c : cases) {
            // hs() takes no language and reads the current one, so it is set anew for every row.
            setCurrentStaffLanguage(c.language);
            EXPECT_EQ(hs(c.key, c.args), c.expected) << c.language.toStdString() << " " << c.key.toStdString();
        }
    }

private:
    // GoogleTest builds a new fixture object for each test, so this is read before the test body
    // can switch the language.
    QString m_saved = currentStaffLanguage();
};

TEST_F(HostTexts, StartsInMongolian)
{
    EXPECT_EQ(currentStaffLanguage(), QStringLiteral("mn"));
    EXPECT_EQ(hs(QStringLiteral("Ground floor")), QStringLiteral("Нэгдүгээр давхар"));
}

TEST_F(HostTexts, LooksUpTheStaffLanguageElseShowsTheKey)
{
    // Language codes match exactly: "DE" finds no table and shows the key, while "de" gives
    // "Bestellungen". A key missing from a table is also shown as it stands, so a lookup never
    // comes back empty here.
    expectAll({
        {"en", "Orders", {}, "Orders"},
        {"mn", "Orders", {}, "Захиалга"},
        {"fr", "Orders", {}, "Orders"},
        {"", "Orders", {}, "Orders"},
        {"DE", "Orders", {}, "Orders"},
        {"de", "Orders", {}, "Bestellungen"},
        {"ko", "Ground floor", {}, "1층"},
        {"de", "Not in any table", {}, "Not in any table"},
        {"mn", "BILL", {}, "BILL"}, // Mongolian tickets are printing's own
        {"ru", "BILL", {}, "СЧЁТ"},
        // On the screens "Items" is the Menu page's dishes; a bill's subtotal is printing's own.
        {"mn", "Items", {}, "Хоол"},
        {"ja", "Items", {}, "料理"},
        {"es", "Items", {}, "Platos"},
    });
}

TEST_F(HostTexts, PluralBlocksTakeTheLanguagesForm)
{
    // Russian chooses by the last digits: 21 takes "one", 22 "few" and 25 "many", but 111 takes
    // "many" because it ends in 11. The # sign stands for the count with the language's digit
    // grouping, so 2500 becomes "2,500" in English. A missing or null count leaves # empty, hence
    // the leading space in " dishes".
    expectAll({
        {"en", kDish, {{"n", 1}}, "1 dish"},
        {"en", kDish, {{"n", 0}}, "0 dishes"},
        // Without staff texts the English key is shown, so it takes the English forms.
        {"fr", kDish, {{"n", 1}}, "1 dish"},
        {"c", kSeats, {{"table", "T4"}, {"n", 1}}, "T4 · 1 seat"},
        {"POSIX", kDish, {{"n", 2}}, "2 dishes"},
        {"mn", kDish, {{"n", 1}}, "1 хоол"},
        {"zh", kDish, {{"n", 1}}, "1道菜"},
        {"de", kDish, {{"n", 1}}, "1 Gericht"},
        {"ru", kDish, {{"n", 21}}, "21 блюдо"},
        {"ru", kDish, {{"n", 22}}, "22 блюда"},
        {"ru", kDish, {{"n", 25}}, "25 блюд"},
        {"ru", kDish, {{"n", 111}}, "111 блюд"},
        {"ru", kDish, {{"n", 0}}, "0 блюд"},
        // A count is written as the language writes numbers.
        {"en", kDish, {{"n", 2500}}, "2,500 dishes"},
        {"de", kDish, {{"n", 2500}}, "2.500 Gerichte"},
        {"ru", kDish, {{"n", 2500}}, QStringLiteral("2\u00a0500 блюд")},
        // The count may come as text; a fraction or a word has no count and takes "other".
        {"ru", kDish, {{"n", "3"}}, "3 блюда"},
        {"ru", kDish, {{"n", 2.5}}, "2.5 блюд"},
        {"en", kDish, {{"n", "2.5"}}, "2.5 dishes"},
        {"en", kDish, {{"n", "1"}}, "1 dish"},
        {"en", kDish, {{"n", 1.0}}, "1 dish"},
        {"en", kDish, {{"n", "some"}}, "some dishes"},
        {"en", kDish, {}, " dishes"},
        {"en", kDish, {{"n", TextArg()}}, " dishes"},
        {"en", kDish, {{"count", 1}}, " dishes"},
    });
}

TEST_F(HostTexts, PluralFormsFallBackAndBadBlocksStay)
{
    // Russian 3 asks for "few", which the first text lacks, so "other" is used; with no "other"
    // either, the block vanishes and leaves "Seats: !". Of two forms with one name the later wins.
    // A block that can't be read, through a nested brace, a keyword in capitals or a name outside
    // ASCII, stays in the text unchanged.
    expectAll({
        {"ru", "{n, plural, one{# crate} other{# crates}}", {{"n", 3}}, "3 crates"},
        {"en", "Seats: {n, plural, one{# seat}}!", {{"n", 5}}, "Seats: !"},
        {"en", "{n, plural, other{a} other{b}}", {{"n", 1}}, "b"},
        {"en", "{n, plural,one{#}  other{#s} }", {{"n", 2}}, "2s"},
        {"en", "{n, plural, one{# {x} item} other{# items}}", {{"n", 1}},
         "{n, plural, one{# {x} item} other{# items}}"},
        {"en", "{n, PLURAL, one{x} other{y}}", {{"n", 1}}, "{n, PLURAL, one{x} other{y}}"},
        {"en", "{ñ, plural, other{x}}", {{"ñ", 1}}, "{ñ, plural, other{x}}"},
    });
}

TEST_F(HostTexts, PlaceholdersBesideAndBetweenPluralBlocks)
{
    // Values go in by name, not by position, so a translation may reorder them: the Korean text
    // puts the total of 8 before the 1 in use. Only the guest count chooses a form here; 22 guests
    // take the Russian "few".
    expectAll({
        {"en", kSeats, {{"table", "T4"}, {"n", 1}}, "T4 · 1 seat"},
        {"ja", kSeats, {{"table", "A1"}, {"n", 4}}, "A1 · 4席"},
        {"en", kTablesInUse, {{"n", 3}, {"total", 10}, {"guests", 1}}, "3 of 10 tables in use · 1 guest"},
        {"de", kTablesInUse, {{"n", 3}, {"total", 10}, {"guests", 5}}, "3 von 10 Tischen belegt · 5 Gäste"},
        {"ru", kTablesInUse, {{"n", 2}, {"total", 12}, {"guests", 22}}, "Занято столов: 2 из 12 · 22 гостя"},
        {"ko", kTablesInUse, {{"n", 1}, {"total", 8}, {"guests", 1}}, "테이블 8개 중 1개 사용 중 · 손님 1명"},
    });
}

TEST_F(HostTexts, NamedValuesFillPlaceholders)
{
    // A plain placeholder writes a number without grouping, unlike # in a plural block, and a null
    // value as "null". A placeholder with no value stays visible, and of two values with one name
    // the first wins. Filling is a single pass: with who set to "{n}", the result keeps that "{n}"
    // and fills just the real one with 2.
    expectAll({
        {"en", "Table {table}", {{"table", QStringLiteral("T4")}}, "Table T4"},
        {"en", "{a}{a} {b}", {{"a", 1}, {"b", 2.5}}, "11 2.5"},
        {"en", "{n} left", {{"n", -7}}, "-7 left"},
        {"en", "{n}", {{"n", std::numeric_limits<std::int64_t>::max()}}, "9223372036854775807"},
        {"en", "{x}", {{"x", TextArg()}}, "null"},
        {"en", "Table {table}", {}, "Table {table}"},
        {"en", "Hello", {{"unused", 1}}, "Hello"},
        {"en", "{a}", {{"a", 1}, {"a", 2}}, "1"},
        {"en", "{}", {{"", "empty"}}, "empty"},
        // A value is shown as given, even when it looks like a placeholder or a plural block.
        {"en", "{who} paid", {{"who", "{email}"}}, "{email} paid"},
        {"en", "{who} · {n}", {{"who", "{n}"}, {"n", 2}}, "{n} · 2"},
        {"en", kDish, {{"n", "{site}"}}, "{site} dishes"},
    });
}

TEST_F(HostTexts, SiteAndEmailComeFromTheBuild)
{
    const QString site = QString::fromUtf8(kMakerSite);
    const QString email = QString::fromUtf8(kSupportEmail);
    // No row but the last passes site or email, so both are filled in without the caller's help. A
    // value the caller does pass under the same name takes precedence, as "example.org" shows.
    expectAll({
        {"en", kUnreachable, {}, "Couldn't reach " + site + ". Check this computer's internet connection."},
        {"de", kUnreachable, {}, site + " ist nicht erreichbar. Prüfen Sie die Internetverbindung dieses Computers."},
        {"en", kUpdateMissing, {{"status", 503}},
         site + " did not provide the update (HTTP 503). Try again later, or write to " + email + "."},
        {"mn", kUpdateMissing, {{"status", 404}},
         site + " шинэчлэлтийг өгсөнгүй (HTTP 404). Дараа дахин оролдох эсвэл " + email + " хаягаар бичнэ үү."},
        {"en", "{site}", {{"site", "example.org"}}, "example.org"},
    });
}

TEST(PluralCategory, RulesPerLanguage)
{
    // The negative Russian rows fit remainders brought up to 0 to 99: -9 counts as 91 and takes
    // "one", -8 as 92 and takes "few", -1 as 99 and takes "many". The smallest 64-bit value is
    // there because it can't be negated without overflow; it ends in 08, so it too counts as 92.
    // Unknown codes, "RU" in capitals among them, follow the English rule.
    struct {
        const char* language;
        std::int64_t n;
        const char* category;
    } cases[] = {
        {"ru", 1, "one"},     {"ru", 2, "few"},     {"ru", 4, "few"},      {"ru", 5, "many"},
        {"ru", 11, "many"},   {"ru", 12, "many"},   {"ru", 14, "many"},    {"ru", 21, "one"},
        {"ru", 22, "few"},    {"ru", 25, "many"},   {"ru", 101, "one"},    {"ru", 111, "many"},
        {"ru", 112, "many"},  {"ru", 0, "many"},    {"ru", -1, "many"},    {"ru", -9, "one"},
        {"ru", -8, "few"},    {"ru", std::numeric_limits<std::int64_t>::min(), "few"},
        {"en", 1, "one"},     {"en", 0, "other"},   {"en", 2, "other"},    {"en", -1, "other"},
        {"de", 1, "one"},     {"es", 1, "one"},     {"it", 1, "one"},      {"it", 21, "other"},
        {"mn", 1, "other"},   {"ko", 1, "other"},   {"ja", 1, "other"},    {"zh", 1, "other"},
        {"fr", 1, "one"},     {"fr", 2, "other"},   {"c", 1, "one"},       {"POSIX", 1, "one"},
        {"", 1, "one"},       {"RU", 1, "one"},     {"RU", 2, "other"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pluralCategory(QString::fromUtf8(c.language), c.n), QString::fromUtf8(c.category))
            << c.language << " " << c.n;
}

TEST(StaffLanguages, OrderSupportTablesAndLocale)
{
    // The order is part of the check, since the lists are compared element by element.
    const QStringList expected{"en", "mn", "ko", "ja", "zh", "ru", "de", "es", "it"};
    EXPECT_EQ(StaffLanguages::all(), expected);
    for (const auto& code : expected) {
        EXPECT_TRUE(StaffLanguages::supports(code)) << code.toStdString();
        // English has no table because its texts are the keys themselves; callers must expect a
        // null pointer for it as well as for unsupported codes.
        EXPECT_EQ(staffTexts(code) == nullptr, code == u"en") << code.toStdString();
        const QLocale locale = staffLocale(code);
        EXPECT_EQ(locale.language(), QLocale::codeToLanguage(code)) << code.toStdString();
        EXPECT_EQ(locale.bcp47Name(), code);
    }
    for (const auto& other : {QStringLiteral("fr"), QStringLiteral("EN"), QStringLiteral("mn-MN"), QString()}) {
        EXPECT_FALSE(StaffLanguages::supports(other)) << other.toStdString();
        EXPECT_EQ(staffTexts(other), nullptr) << other.toStdString();
    }
    // Comparing addresses shows that the lookup returns the shared table, not a copy.
    EXPECT_EQ(staffTexts(QStringLiteral("mn")), &mongolianTable());
}

TEST(TranslationTables, ALaterListKeepsItsText)
{
    constexpr TextPair shell[] = {{u"Orders", u"first"}, {u"Menu", u"menu"}};
    constexpr TextPair others[] = {{u"Orders", u"second"}};
    // The lists overlap in "Orders", so three rows give two entries and the second list's text
    // replaces the first's.
    const TextTable table = buildTextTable({shell, others});
    EXPECT_EQ(table.size(), 2);
    EXPECT_EQ(table.value(QStringLiteral("Orders")), QStringLiteral("second"));
    EXPECT_EQ(table.value(QStringLiteral("Menu")), QStringLiteral("menu"));
}

TEST(TranslationTables, ForeignLanguagesShareOneKeySet)
{
    // Building a table merges rows with equal keys, so a table smaller than its rows reveals a key
    // listed twice, which would otherwise silently lose one translation.
    for (const TextRows rows : {koreanTexts(), japaneseTexts(), chineseTexts(), russianTexts(), germanTexts(),
                                spanishTexts(), italianTexts()})
        EXPECT_EQ(buildTextTable({rows}).size(), qsizetype(rows.size())) << "a text is listed twice";

    // Sorting makes two key lists comparable whatever order the tables return them in.
    const auto keys = [](const TextTable& table) {
        auto list = table.keys();
        list.sort();
        return list;
    };
    const QStringList foreignKeys = keys(foreignTable().front().texts);
    for (const auto& foreign : foreignTable())
        EXPECT_EQ(keys(foreign.texts), foreignKeys) << foreign.code.toStdString();
    // Mongolian needs no more than a subset: "BILL", for instance, is translated into Russian but
    // has no Mongolian staff text. A Mongolian key absent from the foreign tables fails.
    for (const auto& key : mongolianTable().keys())
        EXPECT_TRUE(foreignKeys.contains(key)) << key.toStdString();
}

// The placeholder and plural argument names of a text, sorted, each once.
QStringList placeholderNames(const QString& text)
{
    // Matches "{name}" and the opening of "{name, plural,". A form body such as "{# dish}" isn't
    // taken for a name, because # is no word character. The seats text above gives n and table.
    static const QRegularExpression name(QStringLiteral(R"(\{(\w+)(?:\}|, plural,))"));
    QStringList names;
    auto matches = name.globalMatch(text);
    while (matches.hasNext())
        names << matches.next().captured(1);
    names.sort();
    // A translation may repeat a value more or less often than its key, so names count once.
    names.removeDuplicates();
    return names;
}

// The form names are kept sorted but not made unique, so a form written twice in a block shows up
// as a difference from the expected list.
struct PluralBlock {
    QString argument;
    QStringList forms;
};

std::vector<PluralBlock> pluralBlocks(const QString& text)
{
    // The first group is the argument and the second the whole run of forms. Form bodies may hold
    // no braces, so a block with a nested placeholder isn't matched at all.
    static const QRegularExpression block(QStringLiteral(R"(\{(\w+), plural,((?:\s*\w+\{[^{}]*\})+)\s*\})"));
    // Works on the run of forms alone, where a word directly before a brace can't be anything but
    // a form's name.
    static const QRegularExpression form(QStringLiteral(R"((\w+)\{)"));
    std::vector<PluralBlock> blocks;
    auto matches = block.globalMatch(text);
    while (matches.hasNext()) {
        const auto match = matches.next();
        PluralBlock found{match.captured(1), {}};
        auto forms = form.globalMatch(match.captured(2));
        while (forms.hasNext())
            found.forms << forms.next().captured(1);
        found.forms.sort();
        blocks.push_back(found);
    }
    return blocks;
}

// The forms a block needs in a language: every category its rule gives, and "other" for counts
// that are no whole number.
QStringList formsOf(const QString& language)
{
    QStringList forms{QStringLiteral("other")};
    // Russian looks at the last two digits, so 0 to 200 passes through every ending. It yields
    // one, few and many, which with "other" makes four forms; German yields one and other.
    for (std::int64_t n = 0; n <= 200; ++n)
        forms << pluralCategory(language, n);
    forms.sort();
    forms.removeDuplicates();
    return forms;
}

// Every English text with the table of each staff language; English is its own table.
std::vector<std::pair<QString, TextTable>> everyLanguagesTexts()
{
    // With no English table to read, one is made from the keys of all the others, each key serving
    // as its own text. Inserting a key again changes nothing.
    TextTable english;
    for (const auto& language : StaffLanguages::all()) {
        if (const TextTable* table = staffTexts(language)) {
            for (const auto& key : table->keys())
                english.insert(key, key);
        }
    }
    std::vector<std::pair<QString, TextTable>> out{{QStringLiteral("en"), english}};
    for (const auto& language : StaffLanguages::all()) {
        // Skips English, whose pointer is null and whose entry is already first in the list.
        if (const TextTable* table = staffTexts(language))
            out.emplace_back(language, *table);
    }
    return out;
}

TEST_F(HostTexts, TranslationsKeepTheirKeysPlaceholdersAndPluralForms)
{
    for (const auto& [language, table] : everyLanguagesTexts()) {
        const QStringList forms = formsOf(language);
        setCurrentStaffLanguage(language);
        for (auto it = table.begin(); it != table.end(); ++it) {
            const auto where = language.toStdString() + " " + it.key().toStdString();
            const QStringList names = placeholderNames(it.key());
            EXPECT_EQ(placeholderNames(it.value()), names) << where;

            // A language with forms of its own keeps every block; one with "other" alone may
            // write the count as a plain placeholder.
            const auto blocks = pluralBlocks(it.value());
            // Compares the names of the forms, not their wording, so a Russian block without "few"
            // fails although it could be shown with "other".
            for (const auto& block : blocks)
                EXPECT_EQ(block.forms.join(u' ').toStdString(), forms.join(u' ').toStdString()) << where;
            if (forms.size() > 1) {
                EXPECT_EQ(blocks.size(), pluralBlocks(it.key()).size()) << where;
            }

            // Filled with every value it names, a translation leaves no brace behind.
            TextArgs args;
            // A number is needed so that plural blocks can choose a form; site and email simply
            // become 2 as well.
            for (const auto& name : names)
                args.emplace_back(name, 2);
            const QString shown = fillText(it.value(), args, language);
            // Catches what the block pattern passes over: a malformed plural block isn't counted
            // as a block, but filling leaves it unchanged with its braces.
            EXPECT_FALSE(shown.contains(QLatin1Char('{')) || shown.contains(QLatin1Char('}'))) << where;
        }
    }
}

// The translation test leans on these helpers, and a block they failed to find would go unchecked
// there, so they are tested against known answers.
TEST(PluralForms, TheCheckKnowsEachLanguagesFormsAndReadsEveryBlock)
{
    EXPECT_EQ(formsOf(QStringLiteral("ru")), (QStringList{"few", "many", "one", "other"}));
    EXPECT_EQ(formsOf(QStringLiteral("de")), (QStringList{"one", "other"}));
    EXPECT_EQ(formsOf(QStringLiteral("ja")), QStringList{"other"});
    const auto blocks = pluralBlocks(QStringLiteral("{n, plural, one{# x} many{# y}} · {m, plural, other{z}}"));
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].argument, QStringLiteral("n"));
    EXPECT_EQ(blocks[0].forms, (QStringList{"many", "one"}));
    EXPECT_EQ(blocks[1].forms, QStringList{"other"});
}

// The English texts that the screens hand to hs() or Texts.hs() as they stand in the sources, and
// every refusal that can reach a staff screen through errorText(), which looks it up: refused
// actions and worded refusals anywhere, constants thrown as refusals wherever they are kept, and
// the services' refusals of requests, which staff meet too when they order for a table.
QSet<QString> textsInSources()
{
    // One C++ or QML string literal with its quotes; a backslash takes the next character with it,
    // so an escaped quote doesn't end the literal.
    const QString quoted = QStringLiteral(R"re("(?:[^"\\]|\\.)*")re");
    const auto pattern = [&](QString text) { return QRegularExpression(text.replace(QStringLiteral("QUOTED"), quoted)); };
    // Takes a run of adjacent literals, since long texts are split over several lines.
    static const QRegularExpression cpp = pattern(QStringLiteral(R"re(\bhs\(\s*QStringLiteral\(\s*((?:QUOTED\s*)+)\))re"));
    static const QRegularExpression qml = pattern(QStringLiteral(R"re(\bTexts\.hs\(\s*(QUOTED))re"));
    // On screens and in services: a refusal thrown or returned as a sentence ("Enter how much
    // off"), or kept in a constant.
    static const QRegularExpression sentence(QStringLiteral(
        R"re((?:\b(?:RefusedAction|refusal)\(\s*(?:QStringLiteral\(\s*)?|\bconstexpr const char\* k\w+ = |)re"
        R"re(\breturn QStringLiteral\()("[A-Z][a-z]* [a-z](?:[^"\\]|\\.)*"))re"));
    static const QRegularExpression refusedAction =
        pattern(QStringLiteral(R"re(\bthrow RefusedAction\(\s*(?:QStringLiteral\(\s*)?(QUOTED))re"));
    static const QRegularExpression worded = pattern(QStringLiteral(R"re(\bWording\{\s*(?:QStringLiteral\(\s*)?(QUOTED))re"));
    // The text is the second argument; the first may be a name, a qualified name or a quoted word.
    static const QRegularExpression refused =
        pattern(QStringLiteral(R"re(\brefuse\(\s*[\w:"]+,\s*(?:QStringLiteral\(\s*)?(QUOTED)\s*[,)])re"));
    // Finds refusals thrown by constant name, dropping any namespace before it. The name is
    // matched with its text after all files are read.
    static const QRegularExpression thrownName(QStringLiteral(
        R"re((?:\bthrow (?:RefusedAction|std::invalid_argument)\(|\brefuse\(\s*[\w:"]+,)\s*(?:\w+::)*(k\w+)\s*\))re"));
    static const QRegularExpression constant = pattern(QStringLiteral(R"re(\b(k\w+)(?:\[\])? =\s*((?:QUOTED\s*)+);)re"));
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    static const QRegularExpression escape(QStringLiteral(R"(\\(.))"));
    // Joins adjacent literals into the one string the compiler would see and drops the escaping
    // backslashes, so that the result equals the table key. It captures nothing because the two
    // patterns it uses are static.
    const auto joined = [](const QString& literals) {
        QString text;
        for (const auto& part : literal.globalMatch(literals))
            text += part.captured(1);
        return text.replace(escape, QStringLiteral("\\1"));
    };

    QSet<QString> texts;
    QSet<QString> thrownNames;
    // One constant name may be defined in several files with different texts, and all of them are
    // kept.
    QMultiHash<QString, QString> constants;
    QDirIterator files(QStringLiteral(OSTREL_SOURCE_DIR), {"*.cpp", "*.h", "*.qml"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // The translation tables are skipped, so a text counts because the program uses it and not
        // because a table lists it.
        if (path.contains(u"/texts/tables/"))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString source = QString::fromUtf8(file.readAll());
        const bool screen = path.contains(u"/host/ui/");
        const bool service = path.contains(u"/host/services/");
        for (const auto* found : {&cpp, &qml, &sentence, &refusedAction, &worded, &refused}) {
            // The sentence pattern is loose, asking for little more than a capitalised word
            // followed by a lower-case letter, so it is limited to screens and services. refuse()
            // calls count in services alone.
            if ((found == &sentence && !screen && !service) || (found == &refused && !service))
                continue;
            for (const auto& match : found->globalMatch(source))
                texts.insert(joined(match.captured(1)));
        }
        for (const auto& match : thrownName.globalMatch(source))
            thrownNames.insert(match.captured(1));
        for (const auto& match : constant.globalMatch(source))
            constants.insert(match.captured(1), joined(match.captured(2)));
    }
    // This waits until the scan is over because a constant may be defined in a file read after the
    // one that throws it. A name with no text found adds nothing.
    for (const auto& name : thrownNames)
        for (const auto& text : constants.values(name))
            texts.insert(text);
    return texts;
}

TEST(TranslationTables, NoStaffLanguageLacksATextOfTheScreensOrARefusal)
{
    const QSet<QString> texts = textsInSources();
    // With no sources found, the loops below would have nothing to check and would pass, so the
    // test stops here instead.
    ASSERT_GT(texts.size(), 500) << "the sources were not found";
    // One text from C++, one from QML, a refusal returned and one kept in a constant, a service's
    // refused action, a refusal of an order and a worded one.
    EXPECT_TRUE(texts.contains(kTablesInUse));
    EXPECT_TRUE(texts.contains(QStringLiteral("{n, plural, one{# seat} other{# seats}}")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Choose at least one dish or category")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Enter the Wi-Fi name first")));
    EXPECT_TRUE(texts.contains(QStringLiteral("The payment is more than what is left to pay")));
    EXPECT_TRUE(texts.contains(QStringLiteral("The order has no items")));
    // The brace after "Only" keeps this text out of the sentence pattern, so it shows that another
    // pattern does its part.
    EXPECT_TRUE(texts.contains(QStringLiteral("Only {n} left: {dish}")));
    for (const auto& language : StaffLanguages::all()) {
        const TextTable* table = staffTexts(language);
        if (!table)
            continue;
        // Checks that the key is present; placeholders and plural forms of the translation are
        // compared in the test above.
        for (const auto& text : texts)
            EXPECT_TRUE(table->contains(text)) << language.toStdString() << " lacks " << text.toStdString();
    }
}

} // namespace
} // namespace ostrel
