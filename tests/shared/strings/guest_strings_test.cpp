/*
 * Checks the table of texts shown to guests, in which each row joins a key with its texts in nine
 * languages, and the tr function that looks a text up and fills in its placeholders. The keys, the
 * languages and a number of English texts are written out here a second time, so a change to the
 * table has to be repeated here on purpose. The tests go from the form of the table (keys,
 * languages, placeholders) over codes used by other records to its JSON form, and end with tr.
 * They only read the table, so their order does not matter.
 */
#include "shared/strings/guest_strings.h"

#include "core/models/menu.h"
#include "core/models/orders.h"
#include "core/models/settings.h"
#include "core/models/social.h"
#include "shared/strings/guest_texts.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace ostrel {
namespace {

// Every key, in the table's order.
const char* const kKeys[] = {
    "table", "addToOrder", "yourOrder", "viewOrder", "sendOrder", "send", "cancel", "back", "ok", "tapToClose",
    "enterAmount", "soldOut", "flashSale", "percentOff", "amountOff", "until", "searchDishes", "filters", "foodPrefs",
    "notSpicy", "withoutAllergens", "clearFilters", "showDishes", "noMatches", "servedAt", "notServedNow", "onlyLeft",
    "todaysSpecials", "todaysSpecial", "offToday", "goesWellWith", "orderAgain", "addedToCart", "aboutMin",
    "rateVisit", "ratingHint", "thanksRating", "k_title", "k_live", "k_allDishes", "k_someCategories", "k_whatShows",
    "k_nothing", "k_gift", "k_start", "k_ready", "k_served", "k_soundOn", "k_soundOff", "k_badLink", "largerText",
    "guestN", "wholeTable", "yourName", "byGuest", "free", "tableMoved", "tableMovedHint", "tableMovedNotSent",
    "noteForKitchen",
    "noteHint", "required", "chooseOne", "chooseUpTo", "myOrders", "barWaiter", "barChat", "barOrders", "bill",
    "items", "discount", "total", "paid", "toPay", "callWaiter", "requestBill", "waiterComing", "billComing",
    "payNow", "payByQr", "scanToPay", "staffWillCheck", "iHavePaid", "toldStaff", "status_pending", "status_accepted",
    "status_preparing", "status_ready", "status_served", "status_rejected", "status_cancelled", "orderSent",
    "orderQueued", "orderSoldOut", "orderDishSoldOut", "orderOnlyLeft", "orderFailed", "waitingToSend", "reconnecting",
    "notConnected", "emptyCart",
    "emptyOrders", "menuLoading", "tag_spicy", "tag_vegetarian", "tag_vegan", "tag_halal", "tag_gluten_free",
    "tag_new", "tag_chefs_pick", "tag_bestseller", "social", "everyone", "you", "typeMessage", "sendGift", "block",
    "unblock", "report", "reported", "nickname", "nicknameHint", "emptyTable", "tapTableHint", "noMessages", "noGifts",
    "chatOff", "mutedByStaff", "notAvailable", "dishOffToday", "dishNotServedNow",
    "blockedByTable", "tooFast", "chooseGift", "giftMessage",
    "giftMessageHint", "giftPaidBy", "giftSent", "giftIncoming", "accept", "noThanks", "giftAccepted", "giftDeclined",
    "giftExpired", "giftFailed", "giftsTitle", "giftFrom", "giftTo", "gift_pending", "gift_accepted", "gift_declined",
    "gift_expired", "gift_failed", "youAreHere", "hasGuests", "howHelp", "freeThings", "howMany", "otherHint",
    "onItsWay", "requested", "req_water", "req_napkins", "req_utensils", "req_plate", "req_chopsticks", "req_straw",
    "req_ice", "req_cleaning", "req_baby_chair", "req_other", "tip", "addTip", "noTip", "customTip", "tipThanks",
    "orderingPaused", "allergens", "allergen_gluten", "allergen_crustaceans", "allergen_egg", "allergen_fish",
    "allergen_peanuts", "allergen_soy", "allergen_dairy", "allergen_nuts", "allergen_celery", "allergen_mustard",
    "allergen_sesame", "allergen_sulphites", "allergen_lupin", "allergen_molluscs", "allergen_buckwheat",
    "allergensNotListed", "allergensOthersNotListed", "allergensNone", "allergenNote", "withoutHidesUnlisted",
    "noAllergenInfo", "spice_1", "spice_2", "spice_3", "minutes", "kcal", "scanQr", "qrInvalid", "visitEnded",
    "visitEndedHint", "notifications", "noNotifications", "cartKept", "newOrder", "language", "confirmWaiter",
    "confirmRequest", "confirmBill", "staffChat", "staffChatHint", "staffLabel", "emoji", "stickers", "featureOff",
    "req_celebration", "celebrationTitle", "occ_birthday", "occ_anniversary", "occ_other", "celebrationFor",
    "celebrationForHint", "celebrationWhen", "whenDessert", "whenNow", "celebrationIdeas", "ideaCandle", "ideaSong",
    "ideaAnnounce", "celebrationNote", "celebrationSent", "celebrate_birthday", "celebrate_birthday_n",
    "celebrate_anniversary", "celebrate_anniversary_n", "celebrate_other", "celebrate_other_n", "celebrateAt",
    "songRequests", "songsHint", "songTitle", "songArtist", "requestSong", "songAdded", "nowPlaying", "noSongs",
    "vote", "searchSongs", "songPickHint", "songRecent", "noSongsFound", "moreSongs", "houseMusic", "m_title",
    "m_start", "m_startHint", "m_nothing", "m_waiting", "m_staffPlays", "m_next", "m_pause", "m_play", "m_previous",
    "m_skip", "m_volume", "m_badLink", "trivia", "triviaLive", "triviaStarting", "triviaInvite", "play", "later",
    "triviaQuestionNo", "triviaPrize", "triviaPick", "triviaAnswered", "triviaRight", "triviaWrong", "triviaNoAnswer",
    "triviaScores", "triviaWinner", "triviaOver", "tooLate", "points", "backAgain", "privacy", "privacyWho",
    "privacyOrders", "privacyStaffChat", "privacyPrivateChat", "privacyEveryone", "privacyNames", "privacyPhone",
    "privacyAsk", "noTable", "serverError", "badRequest", "unknownItem", "invalidOptions", "reload", "less", "more",
    "m_position", "stale_visit", "connecting", "tipTooHigh", "payQrAlt", "categoriesNav", "sticker_cheers",
    "sticker_toast", "sticker_party", "sticker_love", "sticker_laugh", "sticker_yum", "sticker_cool", "sticker_wow",
    "sticker_clap", "sticker_thumbs", "sticker_wave", "sticker_heart", "sticker_fire", "sticker_cake",
    "sticker_hundred", "sticker_thanks", "priceChanged", "tipTooHighError", "diskFull",
};

// The order counts: each row of the table and its JSON form must list the languages in this order.
// A new language needs an entry here and a text in each row.
const QStringList kLanguages{"en", "mn", "ru", "zh", "ko", "ja", "de", "es", "it"};

// Phones find these texts by joining a prefix and a code of another record, so the codes come
// from the records themselves.
struct Family {
    // Joined to a code without anything between them, so the prefix has to bring its own
    // underscore: "gift_" and "pending" make "gift_pending".
    QString prefix;
    QStringList codes;
};

// Turns the numbers from 0 to count - 1 into enumerators and asks the given function for the name
// of each. This relies on an enum whose values start at 0 and have no gaps.
template <typename E, typename Name>
QStringList allNames(int count, Name name)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << name(static_cast<E>(i));
    return out;
}

std::vector<Family> families()
{
    QStringList stickerNames;
    for (const auto& sticker : stickers())
        stickerNames << sticker.name;
    // The counts for the two enums are the last enumerator plus one, so an enumerator added behind
    // cancelled or failed is covered only once it is named here instead. The request codes are
    // those of default settings, with "celebration" added because it is not taken from that list.
    // The codes for occasions, celebrations, tags and spice levels are written out and have to be
    // extended by hand.
    return {
        {"status_", allNames<LineStatus>(static_cast<int>(LineStatus::cancelled) + 1, lineStatusName)},
        {"gift_", allNames<GiftStatus>(static_cast<int>(GiftStatus::failed) + 1, giftStatusName)},
        {"req_", RestaurantSettings{}.freeRequests + QStringList{"celebration"}},
        {"occ_", {"birthday", "anniversary", "other"}},
        {"celebrate_", {"birthday", "birthday_n", "anniversary", "anniversary_n", "other", "other_n"}},
        {"allergen_", Allergens::codes()},
        {"tag_", {"spicy", "vegetarian", "vegan", "halal", "gluten_free", "new", "chefs_pick", "bestseller"}},
        {"spice_", {"1", "2", "3"}},
        {"sticker_", stickerNames},
    };
}

// English texts that are the system's own and must stand exactly as written.
const std::pair<const char*, const char*> kFixedEnglish[] = {
    {"percentOff", "{n}% off"},
    {"amountOff", "{amount} off"},
    {"until", "until {time}"},
    {"showDishes", "Show {n} dishes"},
    {"servedAt", "Served {time}"},
    {"onlyLeft", "Only {n} left"},
    {"aboutMin", "About {n} min"},
    {"k_someCategories", "{n} categories"},
    {"k_gift", "Gift from table {table}"},
    {"guestN", "Guest {n}"},
    {"tableMoved", "Your order moved to table {table}"},
    {"tableMovedNotSent", "Your table moved to table {table}. Your order was not sent: it is still in your cart."},
    {"dishOffToday", "{dish} is not available today"},
    {"dishNotServedNow", "{dish} is not served now"},
    {"chooseUpTo", "Choose up to {n}"},
    {"waitingToSend", "Waiting to send: {n}"},
    {"chooseGift", "A gift for {table}"},
    {"giftIncoming", "{from} sent you a gift!"},
    {"giftAccepted", "{table} accepted your gift"},
    {"giftDeclined", "{table} said no thanks this time."},
    {"giftExpired", "Your gift to {table} was not answered."},
    {"giftFrom", "From {table}"},
    {"giftTo", "To {table}"},
    {"allergensNone", "Contains none of the {n} allergens this menu lists"},
    {"minutes", "{n} min"},
    {"kcal", "{n} kcal"},
    {"confirmRequest", "Ask for: {item}?"},
    {"celebrate_birthday_n", "Happy birthday, {name}!"},
    {"celebrate_anniversary_n", "Happy anniversary, {name}!"},
    {"celebrate_other_n", "Congratulations, {name}!"},
    {"celebrateAt", "Table {table} is celebrating"},
    {"moreSongs", "Showing {n} songs. Type to find the others."},
    {"triviaQuestionNo", "Question {no} of {total}"},
    {"triviaPrize", "Prize: {prize}"},
    {"triviaRight", "Right! +{points} points"},
    {"triviaWinner", "Winner: {table}!"},
    {"points", "{points} pts"},
    {"privacyWho",
     "{restaurant} runs this menu on its own computer, here in the restaurant. What you send stays on that computer and never goes to {product}."},
    {"tipTooHigh", "A tip of {amount} is more than the whole bill. Add it anyway?"},
    {"m_nothing", "Nothing to play yet. Add music files to the music folder in Ostrel."},
    {"m_badLink", "This music player link no longer works. Open the new link from Ostrel."},
    {"privacyEveryone", "Messages to everyone are deleted after a day."},
    {"privacyNames",
     "Names, notes, comments and reported messages are deleted after 30 days. The restaurant's backups keep a copy for up to 30 more days that its computer is used."},
    {"table", "Table"},
    {"flashSale", "Flash sale"},
    {"soldOut", "Sold out"},
    {"orderingPaused", "Ordering is paused right now. Please ask a waiter."},
    {"priceChanged", "Some prices have changed. Please check your order."},
    {"tipTooHighError", "That tip is more than the bill. Please check the amount."},
    {"allergen_dairy", "Milk"},
    {"allergen_nuts", "Tree nuts (walnut, almond)"},
    {"spice_1", "Mild"},
    {"spice_2", "Hot"},
    {"spice_3", "Very hot"},
};

// Returns the names between braces without the braces, each once: "Question {no} of {total}" gives
// no and total. As a set it ignores order, because a translation may need its placeholders in
// another order than English.
QSet<QString> placeholders(const QString& text)
{
    // The pattern takes only word characters between the braces, so "{}" or "{my name}" is not a
    // placeholder. It is static so that it is compiled once and not for each text.
    static const QRegularExpression name(QStringLiteral("\\{(\\w+)\\}"));
    QSet<QString> out;
    for (const auto& match : name.globalMatch(text))
        out.insert(match.captured(1));
    return out;
}

// An unknown key gives an empty string instead of following a null pointer. A comparison with a
// real text then fails with a readable message, and the remaining checks still run.
QString textOf(const char* key, const char* language)
{
    const LText* texts = guestStrings().find(QString::fromLatin1(key));
    return texts ? texts->of(QString::fromLatin1(language)) : QString();
}

TEST(GuestStrings, HasEveryKeyInOrder)
{
    const auto& rows = guestStrings().rows();
    // This has to be an assertion that ends the test: the loop below uses the index of a row for
    // kKeys as well, and front and back need at least one row.
    ASSERT_EQ(rows.size(), std::size(kKeys));
    EXPECT_EQ(rows.front().first, QStringLiteral("table"));
    EXPECT_EQ(rows.back().first, QStringLiteral("diskFull"));
    // Comparing by position finds a misplaced key as well as a missing one. One key inserted in
    // the middle makes all later positions fail, so the first reported position is the one to look
    // at.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].first, QString::fromLatin1(kKeys[i])) << "at " << i;
}

TEST(GuestStrings, EveryKeyHasNineTextsInLanguageOrder)
{
    QSet<QString> supported;
    for (const auto& language : supportedLanguages())
        supported.insert(language.code);
    // Compared as sets, so the languages the program supports may be listed in any order. A
    // language added on one side only fails here, before the rows are looked at.
    EXPECT_EQ(QSet<QString>(kLanguages.begin(), kLanguages.end()), supported);

    for (const auto& [key, texts] : guestStrings().rows()) {
        // Collects the languages in the order the row holds them. The comparison with kLanguages
        // after the inner loop then finds a missing, doubled or misplaced language at once.
        QStringList languages;
        for (const auto& [language, text] : texts.entries()) {
            languages << language;
            const auto where = key.toStdString() + " " + language.toStdString();
            EXPECT_FALSE(text.isEmpty()) << where;
            // A space at either end would show up where a text is joined to others or centred, so
            // a text has to equal its trimmed form.
            EXPECT_EQ(text, text.trimmed()) << where;
        }
        EXPECT_EQ(languages, kLanguages) << key.toStdString();
    }
}

// Japanese, German, Spanish and Italian come from lists of their own, which are matched to the
// rows by key. A key that is misspelt there belongs to no row, and this test names it together
// with its language.
TEST(GuestStrings, EveryTextOfTheSecondTableHasAKeyOfTheFirst)
{
    const std::pair<const char*, std::span<const guest_texts::KeyedText>> languages[] = {
        {"ja", guest_texts::japaneseTexts()},
        {"de", guest_texts::germanTexts()},
        {"es", guest_texts::spanishTexts()},
        {"it", guest_texts::italianTexts()},
    };
    for (const auto& [language, texts] : languages) {
        // Starts empty for each language, since the same key is expected once in each of the four
        // lists and is a duplicate only within one of them.
        QSet<QString> seen;
        for (const auto& [key, text] : texts) {
            const auto where = std::string(language) + " " + key;
            // find returns a pointer that is null for an unknown key, so the key is looked up
            // without reading a text.
            EXPECT_NE(guestStrings().find(QString::fromLatin1(key)), nullptr) << where;
            EXPECT_FALSE(seen.contains(QString::fromLatin1(key))) << where << " is listed twice";
            seen.insert(QString::fromLatin1(key));
        }
    }
}

TEST(GuestStrings, EveryLanguageHasTheEnglishPlaceholders)
{
    for (const auto& [key, texts] : guestStrings().rows()) {
        // English is the measure for the whole row. It is also one of the entries in the loop
        // below, so its own braces are counted as well.
        const auto english = placeholders(texts.of(QStringLiteral("en")));
        for (const auto& [language, text] : texts.entries()) {
            const auto where = key.toStdString() + " " + language.toStdString();
            const auto own = placeholders(text);
            // A translation that drops {n} or renames it would leave the guest without the value,
            // or with the bare placeholder, because values are filled in by name.
            EXPECT_EQ(own, english) << where;
            // A brace outside a placeholder would reach the guest as it stands.
            EXPECT_EQ(text.count(QLatin1Char('{')), own.size()) << where;
            // Both brace counts are held against the number of different names, so a text may use
            // each placeholder only once: "{n} of {n}" has two opening braces but one name and
            // fails.
            EXPECT_EQ(text.count(QLatin1Char('}')), own.size()) << where;
        }
    }
}

TEST(GuestStrings, FamiliesCoverEveryCode)
{
    for (const auto& family : families()) {
        for (const auto& code : family.codes) {
            // Built the same way as on the phone. The check goes in one direction only: each code
            // needs a text, but a key with such a prefix and no code behind it is not reported.
            const auto key = family.prefix + code;
            EXPECT_NE(guestStrings().find(key), nullptr) << key.toStdString();
        }
    }
}

TEST(GuestStrings, FixedEnglishTextsStandAsWritten)
{
    // An unknown key fails too, since textOf then gives an empty string and no fixed text is
    // empty.
    for (const auto& [key, english] : kFixedEnglish)
        EXPECT_EQ(textOf(key, "en"), QString::fromUtf8(english)) << key;
}

TEST(GuestStrings, JsonKeepsKeyAndLanguageOrder)
{
    // An object that sorted its keys would begin with "aboutMin" instead of "table" and put "de"
    // before "en", so the checks below depend on a JSON type that keeps the order of insertion.
    const Json json = guestStrings().toJson();
    ASSERT_EQ(json.size(), std::size(kKeys));
    EXPECT_EQ(json.begin().key(), "table");
    // end points behind the last member, so the last key is one step before it. The size check
    // above makes sure that there is such a member.
    EXPECT_EQ(std::prev(json.end()).key(), "diskFull");
    QStringList languages;
    // The flashSale row stands for the others here. The names of its members are collected in the
    // order in which they are written out.
    for (const auto& [language, value] : json["flashSale"].items())
        languages << fromUtf8(language);
    EXPECT_EQ(languages, kLanguages);
    EXPECT_EQ(json["soldOut"]["en"], "Sold out");
}

TEST(GuestStringsTr, FallsBackToEnglishThenToTheKey)
{
    const auto de = QStringLiteral("de");
    EXPECT_EQ(tr(de, QStringLiteral("flashSale")), textOf("flashSale", "de"));
    // Equality with textOf alone would not show that the German text was used, since both sides
    // could have fallen back to English. This makes sure that the text is a different one.
    EXPECT_NE(tr(de, QStringLiteral("flashSale")), QStringLiteral("Flash sale"));
    EXPECT_EQ(tr(QStringLiteral("mn"), QStringLiteral("allergen_dairy")), textOf("allergen_dairy", "mn"));

    // A language without texts, a code in the wrong case and an empty code are all treated alike
    // and give English. The lookup is therefore case-sensitive: "EN" is unknown and does not find
    // "en" as such.
    for (const auto& language : {QStringLiteral("fr"), QStringLiteral("EN"), QString()})
        EXPECT_EQ(tr(language, QStringLiteral("flashSale")), QStringLiteral("Flash sale")) << language.toStdString();

    // With an unknown key the language makes no difference, known or not: the key itself comes
    // back, never an empty text.
    for (const auto& language : {de, QStringLiteral("fr")})
        EXPECT_EQ(tr(language, QStringLiteral("noSuchKey")), QStringLiteral("noSuchKey"));
}

TEST(GuestStringsTr, ReplacesPlaceholdersInOrder)
{
    const auto en = QStringLiteral("en");
    // Without values the placeholder stays in the text as it stands, and the caller sees no error.
    EXPECT_EQ(tr(en, QStringLiteral("percentOff")), QStringLiteral("{n}% off"));
    // A number can be passed as it is and appears in plain digits. Only "{n}" is replaced, and the
    // percent sign behind it belongs to the text.
    EXPECT_EQ(tr(en, QStringLiteral("percentOff"), {{QStringLiteral("n"), 15}}), QStringLiteral("15% off"));
    EXPECT_EQ(tr(en, QStringLiteral("triviaQuestionNo"), {{QStringLiteral("no"), 3}, {QStringLiteral("total"), 10}}),
              QStringLiteral("Question 3 of 10"));
    // A name that the text does not hold changes nothing.
    EXPECT_EQ(tr(en, QStringLiteral("minutes"), {{QStringLiteral("x"), 1}}), QStringLiteral("{n} min"));
    // Every occurrence is replaced, one value after the other, also in a key that stands for its text.
    EXPECT_EQ(tr(en, QStringLiteral("{a}{b} {a}"), {{QStringLiteral("a"), QStringLiteral("{b}")}, {QStringLiteral("b"), 7}}),
              QStringLiteral("77 7"));
}

} // namespace
} // namespace ostrel
