// How stored activity entries read to staff: kind, label, details and who did them.
#include "host/ui/kit/activity_labels.h"

#include "core/models/orders.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/labels.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <string_view>
#include <utility>

namespace ostrel {

namespace {

using Words = std::initializer_list<std::u16string_view>;

// A whole action must equal one of these words. The lists live at namespace scope, so the arrays
// behind them last as long as the program, and passing a Words by value copies no text.
constexpr Words kOrderActions{u"staff_order", u"change_qty", u"remove_item"};
// The first prefix has no underscore on purpose of matching: it takes in the plain "order" as well
// as "order_printed" and "ordering_paused".
constexpr Words kOrderPrefixes{u"order", u"line_", u"gift_"};
// Table actions missing here, such as "table_added" or "table_renamed", match no other list either
// and so count as settings.
constexpr Words kTableActions{
    u"seat", u"guests", u"close_table", u"request", u"request_done", u"tip", u"tip_cleared", u"payment",
    u"payment_voided", u"bill_printed", u"card_renewed", u"message_reported", u"message_deleted",
    u"report_dismissed", u"table_muted", u"table_unmuted", u"tables_joined", u"table_separated", u"table_moved",
    u"discount", u"discount_removed", u"rating", u"booking_added", u"waiting_added", u"booking_changed",
    u"booking_seated", u"booking_cancelled", u"booking_no_show", u"booking_reopened", u"celebration",
    u"staff_posted", u"song_requested", u"song_played", u"song_removed", u"song_skipped", u"songs_cleared",
    u"music_link_renewed", u"trivia_started", u"trivia_finished", u"trivia_stopped", u"trivia_questions_saved"};
// No prefix can stand in for this list: "staff_order" belongs to orders and "staff_posted" to
// tables, though both begin like "staff_added".
constexpr Words kStaffActions{u"login",    u"login_failed",      u"lock",     u"staff_added", u"staff_changed",
                              u"add_staff", u"edit_staff", u"table_staff_login", u"clock_in", u"clock_out"};
// A new action that begins with one of these is filed under the menu without being listed, but it
// still needs its own row in kLabels to get a readable text.
constexpr Words kMenuPrefixes{u"item_", u"category_", u"options_", u"promotion_"};
constexpr Words kMenuActions{u"sold_out", u"in_stock", u"sample_dishes", u"flash_sale",
                             u"stock",    u"menu_imported", u"menu_exported", u"specials_cleared"};

// Pairs of the stored action and the English text handed to hs. The search runs from the top and
// takes the first equal action, so a second row for the same action would never be reached.
// Different actions may share a text, as "staff_added" and "add_staff" do.
constexpr std::pair<std::u16string_view, const char*> kLabels[] = {
    {u"order", "New order"},
    {u"staff_order", "Order added by staff"},
    {u"change_qty", "Quantity changed"},
    {u"remove_item", "Dish removed from order"},
    {u"line_free", "Dish made free"},
    {u"line_charged", "Dish charged again"},
    {u"order_printed", "Order printed"},
    {u"gift_sent", "Gift sent"},
    {u"gift_accepted", "Gift accepted"},
    {u"gift_declined", "Gift declined"},
    {u"gift_failed", "Gift could not be placed"},
    {u"ordering_paused", "Ordering paused"},
    {u"ordering_resumed", "Ordering resumed"},
    {u"seat", "Guests seated"},
    {u"guests", "Number of guests changed"},
    {u"close_table", "Table closed"},
    {u"request", "Guest request"},
    {u"request_done", "Request handled"},
    {u"tip", "Tip added"},
    {u"tip_cleared", "Tip removed"},
    {u"payment", "Payment recorded"},
    {u"payment_voided", "Payment cancelled"},
    {u"bill_printed", "Bill printed"},
    {u"card_renewed", "New QR card code"},
    {u"message_reported", "Message reported"},
    {u"message_deleted", "Message deleted"},
    {u"report_dismissed", "Report dismissed"},
    {u"table_muted", "Chat and gifts paused for the table"},
    {u"table_unmuted", "Chat and gifts allowed again"},
    {u"tables_joined", "Tables joined"},
    {u"table_separated", "Table separated"},
    {u"table_moved", "Guests moved to another table"},
    {u"discount", "Discount given"},
    {u"discount_removed", "Discount removed"},
    {u"rating", "Guest rating"},
    {u"booking_added", "Booking added"},
    {u"waiting_added", "Added to the waiting list"},
    {u"booking_changed", "Booking changed"},
    {u"booking_seated", "Booked guests seated"},
    {u"booking_cancelled", "Booking cancelled"},
    {u"booking_no_show", "No show"},
    {u"booking_reopened", "Booking reopened"},
    {u"celebration", "Celebration shown"},
    {u"staff_posted", "Message to every table"},
    {u"song_requested", "Song requested"},
    {u"song_played", "Song played"},
    {u"song_removed", "Song removed"},
    {u"song_skipped", "Song skipped"},
    {u"songs_cleared", "Song list cleared"},
    {u"music_link_renewed", "Music player link renewed"},
    {u"trivia_started", "Trivia started"},
    {u"trivia_finished", "Trivia finished"},
    {u"trivia_stopped", "Trivia stopped"},
    {u"trivia_questions_saved", "Trivia questions saved"},
    {u"item_added", "Dish added"},
    {u"item_changed", "Dish changed"},
    {u"item_deleted", "Dish deleted"},
    {u"item_special", "Made today's special"},
    {u"item_not_special", "No longer a special"},
    {u"item_off_today", "Dish off for today"},
    {u"item_back_today", "Dish back on the menu"},
    {u"sold_out", "Sold out"},
    {u"in_stock", "Back in stock"},
    {u"stock", "Stock changed"},
    {u"specials_cleared", "Today's specials cleared"},
    {u"category_added", "Category added"},
    {u"category_changed", "Category changed"},
    {u"category_deleted", "Category deleted"},
    {u"category_sold_out", "Category sold out"},
    {u"category_in_stock", "Category back in stock"},
    {u"options_saved", "Options saved"},
    {u"options_deleted", "Options deleted"},
    {u"sample_dishes", "Sample dishes added"},
    {u"menu_imported", "Menu imported"},
    {u"menu_exported", "Menu exported"},
    {u"promotion_saved", "Promotion saved"},
    {u"promotion_deleted", "Promotion deleted"},
    {u"promotion_on", "Promotion turned on"},
    {u"promotion_off", "Promotion turned off"},
    {u"flash_sale", "Flash sale started"},
    {u"settings_saved", "Settings saved"},
    {u"broadcast", "Message to all tables"},
    {u"mobile_ordering_on", "Ordering over mobile data turned on"},
    {u"mobile_ordering_off", "Ordering over mobile data turned off"},
    {u"table_added", "Table added"},
    {u"table_renamed", "Table renamed"},
    {u"table_removed", "Table removed"},
    {u"tables_created", "Tables created"},
    {u"floor_plan_saved", "Floor plan saved"},
    {u"floor_added", "Floor added"},
    {u"floor_renamed", "Floor renamed"},
    {u"floor_deleted", "Floor deleted"},
    {u"table_floor_changed", "Table moved to another floor"},
    {u"printers_saved", "Printers saved"},
    {u"guest_wifi_saved", "Guest Wi-Fi saved"},
    {u"cards_printed", "QR cards printed"},
    {u"kitchen_link_renewed", "New kitchen screen link"},
    {u"close_report_printed", "Day summary printed"},
    {u"backup_made", "Backup made"},
    {u"data_recovered", "Damaged data replaced by a backup"},
    {u"data_lost_started_empty", "Damaged data set aside, no backup to put back"},
    {u"data_repaired", "Damaged data mended, nothing lost"},
    {u"data_salvaged", "Damaged data: readable records kept"},
    {u"data_log_dropped", "Recent changes could not be read"},
    {u"restore_failed", "Backup not put back: missing or damaged"},
    {u"restore_requested", "Backup to be put back"},
    {u"login", "Logged in"},
    {u"table_staff_login", "Logged in"},
    {u"login_failed", "Wrong PIN entered"},
    {u"lock", "Locked"},
    {u"staff_added", "Staff added"},
    {u"add_staff", "Staff added"},
    {u"staff_changed", "Staff changed"},
    {u"edit_staff", "Staff changed"},
    {u"clock_in", "Clocked in"},
    {u"clock_out", "Clocked out"},
};

// Used both to cut stored details apart and to join shown parts, so changing it also changes which
// stored entries can be split.
const QString kSeparator = QStringLiteral(" · ");

// Compares the whole action, case included; "seat" doesn't match "seats".
bool isOneOf(const QString& action, Words words)
{
    return std::ranges::any_of(words, [&](std::u16string_view word) { return QStringView(action) == word; });
}

bool startsWithOneOf(const QString& action, Words prefixes)
{
    return std::ranges::any_of(prefixes, [&](std::u16string_view prefix) { return QStringView(action).startsWith(prefix); });
}

// The status of "order_<status>" or "line_<status>".
std::optional<LineStatus> statusAfter(const QString& action, QStringView prefix)
{
    // Without this check the cut below would drop the first characters of an unrelated action and
    // read the rest as a status.
    if (!action.startsWith(prefix))
        return std::nullopt;
    // What follows the prefix may be no status at all, as in "line_free"; the result is then empty
    // when the name is unknown, and the caller goes on to its other labels.
    return lineStatusFromName(QStringView(action).mid(prefix.size()));
}

bool isWholeNumber(const QString& text)
{
    // Takes an optional minus and 1 to 18 ASCII digits, so "-250" passes while "2.50", "+5" and an
    // empty text don't. Eighteen digits always fit in 64 bits, which is why asMoney can convert a
    // match without checking for overflow. The pattern is static, so it is built only once.
    static const QRegularExpression whole(QStringLiteral(R"(^-?[0-9]{1,18}$)"));
    return whole.match(text).hasMatch();
}

// A whole number as money; anything else as it was written.
QString asMoney(const QString& amount, const MoneyFormat& money)
{
    return isWholeNumber(amount) ? money(amount.toLongLong()) : amount;
}

QStringList wordsOf(const QString& details)
{
    // Splits at every single space and keeps empty parts: "cash  500" with two spaces gives three
    // parts, and an empty text gives one empty part. Callers therefore check the size before
    // reading by position.
    return details.split(QLatin1Char(' '));
}

// Needs the method in words[0] and the amount in words[1]; it doesn't check the size, so both
// callers make sure there are exactly two words.
QString paymentText(const QStringList& words, const MoneyFormat& money)
{
    return paymentMethodLabel(words[0]) + kSeparator + asMoney(words[1], money);
}

// Reads "method amount", optionally followed by the separator and a reason. With "cash 1250 ·
// wrong table" the cut is at 9, the head is "cash 1250" and the reason starts at 12, after the
// three characters of the separator. The head is then shown like a payment, with the reason behind
// it.
QString voidedPaymentText(const QString& details, const MoneyFormat& money)
{
    // Only the first separator cuts, so a reason that contains another one stays whole.
    const qsizetype cut = details.indexOf(kSeparator);
    const QString head = cut < 0 ? details : details.left(cut);
    const QString reason = cut < 0 ? QString() : details.mid(cut + kSeparator.size());
    const QStringList words = wordsOf(head);
    // A head that isn't exactly a method and an amount can't be read, so the entry is shown as
    // stored, reason included.
    if (words.size() != 2)
        return details;
    return paymentText(words, money) + (reason.isEmpty() ? QString() : kSeparator + reason);
}

QString requestDetails(const QString& details)
{
    const qsizetype cut = details.indexOf(kSeparator);
    if (cut < 0)
        return requestLabel(details);
    // Only the part before the separator is turned into a label; mid(cut) starts at the separator
    // itself, so the rest follows unchanged and needs no joining.
    return requestLabel(details.left(cut)) + details.mid(cut);
}

// The key is a plural message with both forms in it, and the stored count fills n: "1" reads as "1
// guest" and "4" as "4 guests". The details go in as text, without a check that they are a number.
QString counted(const char* key, const QString& details)
{
    return hs(QString::fromLatin1(key), {{"n", details}});
}

} // namespace

QString activityKindName(ActivityKind kind)
{
    // Indexed by the value of the kind, so the order here must follow the enum, as must the arrays
    // in the two functions below. A kind added without a name makes at() throw std::out_of_range.
    // This name isn't passed through hs, unlike the label.
    constexpr std::array names{"orders", "tables", "menu", "settings", "staff"};
    return QStringLiteral("ActivityKind.") + QLatin1StringView(names.at(std::size_t(kind)));
}

QString activityKindLabel(ActivityKind kind)
{
    constexpr std::array labels{"Orders", "Tables & bills", "Menu", "Settings", "Staff"};
    return hs(QString::fromLatin1(labels.at(std::size_t(kind))));
}

QString activityKindIcon(ActivityKind kind)
{
    constexpr std::array icons{"receipt_long", "table_restaurant", "menu_book", "settings", "badge"};
    return QString::fromLatin1(icons.at(std::size_t(kind)));
}

// Sorts a stored action into one kind, by its prefix or by its whole word, and gives a kind for
// any text.
ActivityKind activityKind(const QString& action)
{
    if (startsWithOneOf(action, kOrderPrefixes) || isOneOf(action, kOrderActions))
        return ActivityKind::orders;
    if (isOneOf(action, kTableActions))
        return ActivityKind::tables;
    if (isOneOf(action, kStaffActions))
        return ActivityKind::staff;
    if (startsWithOneOf(action, kMenuPrefixes) || isOneOf(action, kMenuActions))
        return ActivityKind::menu;
    // The fallback: "settings_saved", "backup_made" and the floor actions land here, and so does
    // any action that no list knows.
    return ActivityKind::settings;
}

// Tries a status first, then the fixed labels, then gives up and shows the action itself.
QString activityLabel(const QString& action)
{
    // This action records a printout, so it skips the status reading and gets its text from
    // kLabels.
    if (action != u"order_printed") {
        if (const auto status = statusAfter(action, u"order_"))
            return hs(QStringLiteral("Order: {status}"), {{"status", lineStatusText(*status)}});
    }
    // "line_free" and "line_charged" have rows in kLabels, which they reach only as long as "free"
    // and "charged" aren't status names.
    if (const auto status = statusAfter(action, u"line_"))
        return hs(QStringLiteral("Dish: {status}"), {{"status", lineStatusText(*status)}});
    for (const auto& [stored, label] : kLabels) {
        if (QStringView(action) == stored)
            return hs(QString::fromLatin1(label));
    }
    // An action without a label is shown as stored rather than as an empty text.
    return action;
}

// The action decides how the details are read. Details that don't have the expected form are
// mostly returned as stored, so an odd entry still shows something.
QString activityDetails(const ActivityEntry& entry, const MoneyFormat& money)
{
    const QString& action = entry.action;
    const QString& details = entry.details;
    if (action == u"payment") {
        const QStringList words = wordsOf(details);
        // "card 1800" becomes the method's label, the separator and 1800 as money; any other
        // number of words is shown untouched.
        return words.size() == 2 ? paymentText(words, money) : details;
    }
    if (action == u"tip" || action == u"tip_cleared")
        return asMoney(details, money);
    if (action == u"payment_voided")
        return voidedPaymentText(details, money);
    // Empty details are caught first, since the plural text would have no count to show.
    if (action == u"seat" || action == u"guests")
        return details.isEmpty() ? QString() : counted("{n, plural, one{# guest} other{# guests}}", details);
    if (action == u"close_table") {
        const QStringList words = wordsOf(details);
        // Expects the total and the paid sum, as in "4200 4000". Only the total must be a number
        // here; a paid part that isn't one passes through asMoney as written.
        if (words.size() != 2 || !isWholeNumber(words[0]))
            return details;
        return hs(QStringLiteral("Total {total}, paid {paid}"),
                  {{"total", asMoney(words[0], money)}, {"paid", asMoney(words[1], money)}});
    }
    if (action == u"request" || action == u"request_done")
        return requestDetails(details);
    if (action == u"sample_dishes")
        return counted("{n, plural, one{# dish} other{# dishes}}", details);
    if (action == u"tables_created")
        return counted("{n, plural, one{# table} other{# tables}}", details);
    if (action == u"cards_printed")
        return counted("{n, plural, one{# card} other{# cards}}", details);
    // The details of a renaming hold the former name.
    if (action == u"table_renamed")
        return hs(QStringLiteral("was {old}"), {{"old", details}});
    if (action == u"login" || action == u"table_staff_login")
        return {};
    return details;
}

// The order decides when several fields are set: a guest's entry stays a guest's even with a staff
// member on it, and the kitchen source comes before any staff name.
QString activityWho(const ActivityEntry& entry)
{
    if (entry.byGuest)
        return hs(QStringLiteral("Guest"));
    if (entry.source == QLatin1StringView(ActivityLog::kKitchenSource))
        return hs(QStringLiteral("Kitchen screen"));
    if (entry.staffName)
        return *entry.staffName;
    // Reached when an id is set but no name, so staff member 7 appears as "#7".
    if (entry.staffId)
        return QStringLiteral("#%1").arg(*entry.staffId);
    return hs(QStringLiteral("System"));
}

QString paymentMethodLabel(const QString& method)
{
    if (method == u"cash")
        return hs(QStringLiteral("Cash"));
    if (method == u"card")
        return hs(QStringLiteral("Card"));
    if (method == u"qr")
        return hs(QStringLiteral("QR"));
    // Any other stored method ends here, including an empty one or one written with capitals,
    // since the comparisons above are exact.
    return hs(QStringLiteral("Other"));
}

} // namespace ostrel
