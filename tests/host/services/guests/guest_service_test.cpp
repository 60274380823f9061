/*
 * Checks the codes that tables, the site, the music page and the kitchen page are reached by,
 * together with their links and the stored Wi-Fi card. Codes are made on first use, kept in the
 * settings and replaced by a renewal, which is also announced and logged. Several tests write
 * damaged text straight into the settings and then check what the service saves, replaces and
 * reports. Errors arrive in `reported` and renewals in `renewals`, both filled by callbacks that
 * the fixture sets up.
 */
#include "host/services/guests/guest_service.h"

#include "core/async/error_hook.h"
#include "core/refused_action.h"

#include <QRegularExpression>

#include "host/services/floor/floor_fixture.h"

namespace ostrel {
namespace {

using test::runTask;

// Has the shape of a made code, ten characters from the alphabet in isCode(), so tests can plant
// it as a stored one.
const QString kCode = QStringLiteral("abcdefghjk");

class GuestServiceTest : public test::FloorFixture {
protected:
    GuestServiceTest()
    {
        // The body runs after the members are built, so `reported` is ready when the first error
        // comes.
        setErrorReporter([this](std::exception_ptr e) { reported.push_back(errorMessage(e)); });
    }
    // The reporter holds `this` and is not owned by the fixture, so it must be cleared before the
    // members go away.
    ~GuestServiceTest() override { setErrorReporter({}); }

    GuestService guests{db, settings, floor, bus, activity};
    QStringList reported;
    std::vector<HostEvent> renewals;
    // Other events are left out, so the size of `renewals` counts renewals alone. It is declared
    // after that list and so destroyed before it.
    Subscription hearing = bus.stream().listen([this](const HostEvent& e) {
        if (std::holds_alternative<GuestCodeRenewed>(e) || std::holds_alternative<MusicCodeRenewed>(e)
            || std::holds_alternative<KitchenCodeRenewed>(e))
            renewals.push_back(e);
    });

    // Writes past GuestService, which lets a test plant text the service would not write itself.
    void store(const char* key, const QString& value) { runTask(settings.setValue(QString::fromLatin1(key), value)); }
    // A missing setting reads as an empty string, so callers cannot tell the two apart.
    QString stored(const char* key) { return runTask(settings.getValue(QString::fromLatin1(key))).value_or(QString()); }
    // The stored text is one JSON object from table id to code, such as {"1":"abcdefghjk"}.
    Json storedCodes() { return parseJson(utf8(stored(GuestService::kGuestCodesKey))); }
};

// Ten characters, without i, l, o, 0 and 1. The pattern is static, so it is built only once.
bool isCode(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("^[abcdefghjkmnpqrstuvwxyz23456789]{10}$"));
    return shape.match(text).hasMatch();
}

TEST_F(GuestServiceTest, EveryTableInUseGetsOneLastingCodeFromTheAlphabet)
{
    const auto t1 = addTable("1");
    const auto t2 = addTable("2");
    const auto gone = addTable("3");
    const auto first = runTask(guests.codes());
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].tableId, t1);
    EXPECT_EQ(first[1].tableId, t2);
    for (const TableCode& entry : first)
        EXPECT_TRUE(isCode(entry.code)) << entry.code.toStdString();
    EXPECT_NE(first[0].code, first[1].code);
    // A second listing must return the codes already made and not draw new ones.
    EXPECT_EQ(runTask(guests.codes()), first);
    EXPECT_EQ(runTask(guests.tableFor(first[1].code)), t2);

    // Archiving takes the table out of the listing but leaves its code in the settings. A lookup
    // by that code still finds no table.
    archive(gone);
    EXPECT_EQ(runTask(guests.codes()), std::vector<TableCode>(first.begin(), first.begin() + 2));
    EXPECT_EQ(storedCodes()[std::to_string(gone)], utf8(first[2].code));
    EXPECT_EQ(runTask(guests.tableFor(first[2].code)), std::nullopt);
}

TEST_F(GuestServiceTest, LookupComparesTheWholeCodeExactly)
{
    const auto t1 = addTable("1");
    store(GuestService::kGuestCodesKey, QStringLiteral(R"({"%1":"%2"})").arg(t1).arg(kCode));
    EXPECT_EQ(runTask(guests.tableFor(kCode)), t1);
    // One wrong case, one letter short, one letter long, and one different last letter.
    for (const QString& other : {QStringLiteral("Abcdefghjk"), QStringLiteral("abcdefghj"), QStringLiteral("abcdefghjkm"),
                                 QStringLiteral("abcdefghjm")})
        EXPECT_EQ(runTask(guests.tableFor(other)), std::nullopt) << other.toStdString();
}

TEST_F(GuestServiceTest, DamagedStoredCodesKeepTheReadableOnesAndAreReported)
{
    const auto t1 = addTable("1");
    const auto t2 = addTable("2");
    const auto t3 = addTable("3");
    // The first entry is good, "x9" is not a table id, and the second table has a number where its
    // code should be. That makes two reports; the third table merely has no code yet, which is not
    // an error.
    store(GuestService::kGuestCodesKey,
          QStringLiteral(R"({"%1":"%2","x9":"bbbbbbbbbb","%3":5})").arg(t1).arg(kCode).arg(t2));

    const auto codes = runTask(guests.codes());
    ASSERT_EQ(codes.size(), 3u);
    EXPECT_EQ(codes[0], (TableCode{t1, kCode}));
    EXPECT_TRUE(isCode(codes[1].code));
    EXPECT_EQ(codes[2].tableId, t3);
    EXPECT_EQ(runTask(guests.tableFor(kCode)), t1);
    EXPECT_EQ(reported.size(), 2);
    // The report may say that an entry was bad, but must not repeat the code in it.
    EXPECT_FALSE(reported.join(u' ').contains(QStringLiteral("bbbbbbbbbb")));

    // Read again after the rewrite, nothing is left to report.
    runTask(guests.codes());
    EXPECT_EQ(reported.size(), 2);
}

TEST_F(GuestServiceTest, UnreadableStoredCodesAreKeptAsideBeforeNewOnesAndReportedOnce)
{
    const auto t1 = addTable("1");
    // The first text is not JSON at all; the second is valid JSON but a list instead of an object.
    const struct {
        QString damaged;
        bool renewed; // else new codes come from codes()
    } cases[] = {{QStringLiteral("not json ") + kCode, false}, {QStringLiteral(R"(["%1"])").arg(kCode), true}};
    for (const auto& c : cases) {
        store(GuestService::kGuestCodesKey, c.damaged);
        // Both cases run in one fixture, so reports of the first must not count for the second.
        reported.clear();
        // The lookup already meets the damaged text, yet after the calls below there is still just
        // one report.
        EXPECT_EQ(runTask(guests.tableFor(kCode)), std::nullopt);
        // Here renew() is the first to write new codes, so it too has to put the old text aside
        // before overwriting it.
        if (c.renewed)
            runTask(guests.renew(t1));
        const auto codes = runTask(guests.codes());
        ASSERT_EQ(codes.size(), 1u);
        EXPECT_TRUE(isCode(codes[0].code));
        EXPECT_EQ(stored(GuestService::kUnreadableCodesKey), c.damaged);
        EXPECT_EQ(reported.size(), 1) << c.damaged.toStdString();
        EXPECT_FALSE(reported.join(u' ').contains(kCode)) << "the codes stay out of the error log";
        EXPECT_EQ(runTask(guests.codes()), codes);
    }
}

TEST_F(GuestServiceTest, RenewReplacesTheTablesCodeAndAnnouncesIt)
{
    const auto t1 = addTable("1");
    const auto t2 = addTable("2");
    const auto before = runTask(guests.codes());
    const QString fresh = runTask(guests.renew(t1));

    EXPECT_TRUE(isCode(fresh));
    EXPECT_EQ(runTask(guests.tableFor(fresh)), t1);
    // The old code stops working at once, while the other table keeps its own.
    EXPECT_EQ(runTask(guests.tableFor(before[0].code)), std::nullopt);
    EXPECT_EQ(runTask(guests.tableFor(before[1].code)), t2);
    events();
    ASSERT_EQ(renewals.size(), 1u);
    EXPECT_EQ(std::get<GuestCodeRenewed>(renewals[0]).tableId, t1);
    const auto entries = logged("card_renewed");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].table, QStringLiteral("1"));
}

TEST_F(GuestServiceTest, RenewOfAMissingTableIsRefusedAndChangesNothing)
{
    addTable("1");
    // Makes the codes first, so there is stored text to compare after the refusal.
    runTask(guests.codes());
    const QString before = stored(GuestService::kGuestCodesKey);
    EXPECT_EQ(test::refusal<RefusedAction>([&] { runTask(guests.renew(99)); }), QStringLiteral("This table no longer exists"));
    events();
    EXPECT_TRUE(renewals.empty());
    EXPECT_TRUE(logged("card_renewed").empty());
    EXPECT_EQ(stored(GuestService::kGuestCodesKey), before);
}

TEST_F(GuestServiceTest, ChangesOfCodesAtTheSameTimeAreAllKept)
{
    const auto t1 = addTable("1");
    const auto t2 = addTable("2");
    // All three calls change the same stored object and are started before any is waited for. If
    // one wrote back a copy it had read too early, the code of another would be lost. Waiting in a
    // different order shows that the result does not depend on it.
    auto listing = guests.codes();
    auto first = guests.renew(t1);
    auto second = guests.renew(t2);
    const QString code2 = runTask(std::move(second));
    const QString code1 = runTask(std::move(first));
    runTask(std::move(listing));
    EXPECT_EQ(runTask(guests.tableFor(code1)), t1);
    EXPECT_EQ(runTask(guests.tableFor(code2)), t2);
}

TEST_F(GuestServiceTest, SiteMusicAndKitchenCodesAreKeptByTheirLengthAlone)
{
    using Getter = QCoro::Task<QString> (GuestService::*)();
    // Pairs each setting with the method that reads it, so the three codes go through the same
    // checks.
    const std::pair<const char*, Getter> codes[] = {{GuestService::kSiteIdKey, &GuestService::siteId},
                                                    {GuestService::kMusicCodeKey, &GuestService::musicCode},
                                                    {GuestService::kKitchenCodeKey, &GuestService::kitchenCode}};
    for (const auto& [key, get] : codes) {
        const QString made = runTask((guests.*get)());
        EXPECT_TRUE(isCode(made)) << key;
        EXPECT_EQ(stored(key), made) << key;
        EXPECT_EQ(runTask((guests.*get)()), made) << key;

        // Nine and eleven characters: one too few and one too many, so both are replaced.
        for (const char* wrongLength : {"ABCDEFGHJ", "ABCDEFGHJKL"}) {
            store(key, QString::fromLatin1(wrongLength));
            const QString replaced = runTask((guests.*get)());
            EXPECT_TRUE(isCode(replaced)) << key;
            EXPECT_EQ(stored(key), replaced) << key;
        }
        // Exactly ten characters, so it is kept although capitals, the space and the exclamation
        // marks are outside the alphabet.
        store(key, QStringLiteral("ANY TEXT!!"));
        EXPECT_EQ(runTask((guests.*get)()), QStringLiteral("ANY TEXT!!")) << key;
    }
}

TEST_F(GuestServiceTest, RenewedMusicAndKitchenCodesReplaceTheOldOnes)
{
    const QString music = runTask(guests.musicCode());
    const QString kitchen = runTask(guests.kitchenCode());
    EXPECT_TRUE(runTask(guests.isMusicCode(music)));
    // A valid code of one kind must not open the other.
    EXPECT_FALSE(runTask(guests.isMusicCode(kitchen)));
    EXPECT_TRUE(runTask(guests.isKitchenCode(kitchen)));

    // No actor is named and the staff list is empty in this test, and both renewals are accepted.
    const QString newMusic = runTask(guests.renewMusicCode(std::nullopt));
    const QString newKitchen = runTask(guests.renewKitchenCode());
    EXPECT_FALSE(runTask(guests.isMusicCode(music)));
    EXPECT_TRUE(runTask(guests.isMusicCode(newMusic)));
    EXPECT_FALSE(runTask(guests.isKitchenCode(kitchen)));
    EXPECT_TRUE(runTask(guests.isKitchenCode(newKitchen)));
    events();
    // The events come in the order of the two renewals.
    ASSERT_EQ(renewals.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<MusicCodeRenewed>(renewals[0]));
    EXPECT_TRUE(std::holds_alternative<KitchenCodeRenewed>(renewals[1]));
    EXPECT_EQ(logged("music_link_renewed").size(), 1u);
    EXPECT_EQ(logged("kitchen_link_renewed").size(), 1u);
}

TEST_F(GuestServiceTest, LookupsOfUnsetCodesMakeNone)
{
    // The lookup below asks for exactly the stored text, and it still fails because the length is
    // wrong.
    store(GuestService::kMusicCodeKey, QStringLiteral("short"));
    EXPECT_FALSE(runTask(guests.isMusicCode(QStringLiteral("short"))));
    EXPECT_FALSE(runTask(guests.isKitchenCode(kCode)));
    // The lookup must not create a code as kitchenCode() does.
    EXPECT_EQ(stored(GuestService::kKitchenCodeKey), QString());
}

TEST_F(GuestServiceTest, LinksNameThePortUnlessItIs80)
{
    // Port 80 is the default for http, so it is left out; 8080 below has to be written.
    EXPECT_EQ(GuestService::menuLink(QStringLiteral("192.168.1.20"), 80, kCode), QStringLiteral("http://192.168.1.20/t/abcdefghjk"));
    EXPECT_EQ(GuestService::kitchenLink(QStringLiteral("192.168.1.20"), 8080, kCode),
              QStringLiteral("http://192.168.1.20:8080/k/abcdefghjk"));
    EXPECT_EQ(GuestService::musicLink(QStringLiteral("10.0.0.5"), 80, kCode), QStringLiteral("http://10.0.0.5/m/abcdefghjk"));
}

TEST_F(GuestServiceTest, WifiCardIsStoredAndLogged)
{
    // With nothing stored, an empty card is returned.
    EXPECT_EQ(runTask(guests.wifi()), GuestWifi{});
    const GuestWifi card{.name = QStringLiteral("Cafe"), .password = QStringLiteral("pw"), .address = QStringLiteral("192.168.1.20")};
    runTask(guests.saveWifi(card));
    EXPECT_EQ(runTask(guests.wifi()), card);
    const auto entries = logged("guest_wifi_saved");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].details, QStringLiteral("Cafe"));

    // A number where true or false belongs makes the read throw instead of falling back to an
    // empty card.
    store(GuestService::kGuestWifiKey, QStringLiteral(R"({"reserved":1})"));
    EXPECT_THROW(runTask(guests.wifi()), JsonFormatError);
}

} // namespace
} // namespace ostrel
