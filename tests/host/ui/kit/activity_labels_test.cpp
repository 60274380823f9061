// How stored activity entries read: kinds and labels of every action written, details, who.
#include "host/texts/host_texts.h"
#include "host/ui/kit/activity_labels.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// The staff language is shared by the whole process, while the expected texts are English. Each
// test therefore sets it first and puts the former one back afterwards, so that neither the order
// of the tests nor a switch inside one of them changes what others read.
class ActivityLabels : public ::testing::Test {
protected:
    void SetUp() override { setCurrentStaffLanguage(QStringLiteral("en")); }
    void TearDown() override { setCurrentStaffLanguage(m_saved); }

    // Stored amounts are whole numbers of the smallest unit. With two decimals 4500 reads $45.00
    // and 1000 reads $10.00.
    const MoneyFormat money{QStringLiteral("$"), 2, true};

private:
    // Read while the fixture is constructed, which GoogleTest does before `SetUp`, so it holds the
    // language from before the test. Read any later, it would save "en" and `TearDown` would
    // restore the wrong one.
    QString m_saved = currentStaffLanguage();
};

using Kind = ActivityKind;

TEST_F(ActivityLabels, EveryActionTheHostWritesHasALabelAndItsKind)
{
    // The list is kept by hand: an action added to the host is checked only once it has a row
    // here. The kind can't be told from the prefix. `table_muted` belongs to tables but
    // `table_added` to settings, and `staff_order`, `staff_posted` and `staff_added` fall under
    // three different kinds.
    const struct {
        const char* action;
        Kind kind;
    } written[] = {
        {"order", Kind::orders},
        {"staff_order", Kind::orders},
        {"order_accepted", Kind::orders},
        {"order_rejected", Kind::orders},
        {"order_printed", Kind::orders},
        {"line_served", Kind::orders},
        {"line_cancelled", Kind::orders},
        {"line_free", Kind::orders},
        {"line_charged", Kind::orders},
        {"change_qty", Kind::orders},
        {"remove_item", Kind::orders},
        {"gift_sent", Kind::orders},
        {"gift_accepted", Kind::orders},
        {"gift_declined", Kind::orders},
        {"gift_failed", Kind::orders},
        {"ordering_paused", Kind::orders},
        {"ordering_resumed", Kind::orders},
        {"seat", Kind::tables},
        {"guests", Kind::tables},
        {"close_table", Kind::tables},
        {"request", Kind::tables},
        {"request_done", Kind::tables},
        {"tip", Kind::tables},
        {"tip_cleared", Kind::tables},
        {"payment", Kind::tables},
        {"payment_voided", Kind::tables},
        {"bill_printed", Kind::tables},
        {"card_renewed", Kind::tables},
        {"message_reported", Kind::tables},
        {"message_deleted", Kind::tables},
        {"report_dismissed", Kind::tables},
        {"table_muted", Kind::tables},
        {"table_unmuted", Kind::tables},
        {"tables_joined", Kind::tables},
        {"table_separated", Kind::tables},
        {"table_moved", Kind::tables},
        {"discount", Kind::tables},
        {"discount_removed", Kind::tables},
        {"rating", Kind::tables},
        {"celebration", Kind::tables},
        {"staff_posted", Kind::tables},
        {"song_requested", Kind::tables},
        {"song_played", Kind::tables},
        {"song_removed", Kind::tables},
        {"song_skipped", Kind::tables},
        {"songs_cleared", Kind::tables},
        {"music_link_renewed", Kind::tables},
        {"trivia_started", Kind::tables},
        {"trivia_finished", Kind::tables},
        {"trivia_stopped", Kind::tables},
        {"trivia_questions_saved", Kind::tables},
        {"item_added", Kind::menu},
        {"item_changed", Kind::menu},
        {"item_deleted", Kind::menu},
        {"item_special", Kind::menu},
        {"item_off_today", Kind::menu},
        {"item_back_today", Kind::menu},
        {"sold_out", Kind::menu},
        {"specials_cleared", Kind::menu},
        {"category_added", Kind::menu},
        {"category_changed", Kind::menu},
        {"category_deleted", Kind::menu},
        {"category_sold_out", Kind::menu},
        {"category_in_stock", Kind::menu},
        {"options_saved", Kind::menu},
        {"options_deleted", Kind::menu},
        {"sample_dishes", Kind::menu},
        {"menu_imported", Kind::menu},
        {"menu_exported", Kind::menu},
        {"promotion_saved", Kind::menu},
        {"promotion_deleted", Kind::menu},
        {"promotion_on", Kind::menu},
        {"promotion_off", Kind::menu},
        {"flash_sale", Kind::menu},
        {"settings_saved", Kind::settings},
        {"table_added", Kind::settings},
        {"table_renamed", Kind::settings},
        {"table_removed", Kind::settings},
        {"tables_created", Kind::settings},
        {"floor_plan_saved", Kind::settings},
        {"floor_added", Kind::settings},
        {"floor_renamed", Kind::settings},
        {"floor_deleted", Kind::settings},
        {"table_floor_changed", Kind::settings},
        {"printers_saved", Kind::settings},
        {"guest_wifi_saved", Kind::settings},
        {"cards_printed", Kind::settings},
        {"kitchen_link_renewed", Kind::settings},
        {"close_report_printed", Kind::settings},
        {"backup_made", Kind::settings},
        {"data_recovered", Kind::settings},
        {"data_lost_started_empty", Kind::settings},
        {"data_repaired", Kind::settings},
        {"data_salvaged", Kind::settings},
        {"data_log_dropped", Kind::settings},
        {"restore_failed", Kind::settings},
        {"restore_requested", Kind::settings},
        {"login", Kind::staff},
        {"login_failed", Kind::staff},
        {"lock", Kind::staff},
        {"staff_added", Kind::staff},
        {"staff_changed", Kind::staff},
    };
    for (const auto& w : written) {
        const QString action = QString::fromLatin1(w.action);
        // An action without a label comes back unchanged, so a result equal to the input means the
        // label is missing. The kind can't show this for the settings rows, because even an empty
        // action counts as settings.
        EXPECT_NE(activityLabel(action), action) << w.action << " has no label";
        EXPECT_EQ(activityKind(action), w.kind) << w.action;
    }
}

TEST_F(ActivityLabels, StatusActionsReadTheStatusAndOthersStayAsStored)
{
    // An action made of `order_` or `line_` and a known status reads as the subject and that
    // status, so `order_pending` becomes "Order: New". A label of its own comes first:
    // `order_printed` is not read as a status. With an unknown status, as in `order_soon`, or
    // none, as in `line_`, the stored text is shown unchanged, so an entry with an action this
    // program doesn't know still shows something.
    const struct {
        const char* action;
        const char* label;
    } cases[] = {
        {"order_preparing", "Order: Preparing"}, {"order_pending", "Order: New"},
        {"line_served", "Dish: Served"},         {"order_printed", "Order printed"},
        {"order_soon", "order_soon"},            {"line_", "line_"},
        {"mobile_ordering_on", "Ordering over mobile data turned on"},
        {"table_staff_login", "Logged in"},      {"something_new", "something_new"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(activityLabel(QString::fromLatin1(c.action)), QString::fromUtf8(c.label)) << c.action;
    // Turning ordering over mobile data on is a setting, although `ordering_paused` and
    // `ordering_resumed` count as orders. An empty action still gets a kind, so each entry falls
    // under one of them.
    EXPECT_EQ(activityKind(QStringLiteral("mobile_ordering_on")), Kind::settings);
    EXPECT_EQ(activityKind(QString()), Kind::settings);
    // The name carries the type in front, not just the bare word, so code that compares or stores
    // it has to use the full form.
    EXPECT_EQ(activityKindName(Kind::tables), "ActivityKind.tables");
}

TEST_F(ActivityLabels, DetailsNameMethodsAndRequestsAndShowMoneyAndCounts)
{
    // Details are rewritten only when they have the form their action expects. A payment is a
    // method and an amount: an unknown method becomes "Other" and keeps its $45.00, an amount that
    // is no whole number stays as typed, and one word or three leave the text alone. A voided
    // payment may add a reason after " · ", which is split off first, so "cash 4500 x" before it
    // still fails as three words. `close_table` needs two numbers, the total and then the paid
    // sum.
    const struct {
        const char* action;
        const char* details;
        const char* shown;
    } cases[] = {
        {"payment", "card 4500", "Card · $45.00"},
        {"payment", "bitcoin 4500", "Other · $45.00"},
        {"payment", "cash 12.5", "Cash · 12.5"},
        {"payment", "cash", "cash"},
        {"payment", "cash 4500 extra", "cash 4500 extra"},
        {"tip", "1000", "$10.00"},
        {"tip_cleared", "some", "some"},
        {"payment_voided", "cash 4500 · typed twice", "Cash · $45.00 · typed twice"},
        {"payment_voided", "qr 4500", "QR · $45.00"},
        {"payment_voided", "cash 4500 x · typed twice", "cash 4500 x · typed twice"},
        {"seat", "1", "1 guest"},
        {"guests", "5", "5 guests"},
        {"seat", "", ""},
        {"close_table", "9000 8000", "Total $90.00, paid $80.00"},
        {"close_table", "total 8000", "total 8000"},
        {"request", "water · no ice", "Water · no ice"},
        {"request_done", "bill", "Bill"},
        {"request", "karaoke", "karaoke"},
        {"sample_dishes", "1", "1 dish"},
        {"tables_created", "12", "12 tables"},
        {"cards_printed", "3", "3 cards"},
        {"table_renamed", "A1", "was A1"},
        {"login", "kept secret", ""},
        {"item_added", "Buuz", "Buuz"},
    };
    // The loop goes on after a mismatch, and the message names the action and its details, since
    // many rows share an action. Details are read as UTF-8 because " · " is not ASCII: read as
    // Latin-1 it would become two characters and the reason or note would not be split off.
    for (const auto& c : cases) {
        ActivityEntry entry;
        entry.action = QString::fromLatin1(c.action);
        entry.details = QString::fromUtf8(c.details);
        EXPECT_EQ(activityDetails(entry, money), QString::fromUtf8(c.shown)) << c.action << " " << c.details;
    }
}

TEST_F(ActivityLabels, WhoIsTheGuestTheKitchenTheMemberOrTheSystem)
{
    // The entries overlap on purpose of the order of checks: the guest's entry also carries a
    // staff id and name, yet the guest wins. A member without a name is shown by number, as "#9",
    // and an entry with no guest, source or staff id is the system's.
    ActivityEntry guest{.staffId = 4, .staffName = QStringLiteral("Saraa"), .byGuest = true};
    ActivityEntry kitchen{.source = QStringLiteral("kitchen")};
    ActivityEntry member{.staffId = 4, .staffName = QStringLiteral("Saraa")};
    ActivityEntry gone{.staffId = 9};
    ActivityEntry system;
    EXPECT_EQ(activityWho(guest), "Guest");
    EXPECT_EQ(activityWho(kitchen), "Kitchen screen");
    EXPECT_EQ(activityWho(member), "Saraa");
    EXPECT_EQ(activityWho(gone), "#9");
    EXPECT_EQ(activityWho(system), "System");

    // Labels are looked up in the language current at the call, so the switch takes effect at
    // once. "Bar" is the German word for cash. `TearDown` puts the former language back.
    setCurrentStaffLanguage(QStringLiteral("de"));
    EXPECT_EQ(paymentMethodLabel(QStringLiteral("cash")), "Bar");
}

} // namespace
} // namespace ostrel
