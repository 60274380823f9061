// The staff shell's badge counts and how it shows staff alerts.
#include "shell_rules.h"

#include "host/texts/host_texts.h"
#include "host/ui/kit/labels.h"

#include <algorithm>

namespace ostrel {

// Turns data the caller already holds into what the staff shell displays: two badge numbers, and
// an icon, text and target page for an alert. The functions keep no state between calls, so a
// badge is right only for the arguments it was given and has to be asked for again when they
// change. alertView() picks by the alert's kind first, and the kind also decides how the alert's
// text is read.
int socialBadge(const std::vector<ChatMessage>& reported, const std::vector<ChatMessage>& staffThread)
{
    // Staff's own messages never count. With 2 reported messages and a thread of one unseen guest
    // message, one seen and one from staff, the badge shows 3; a message in both lists counts
    // twice.
    const auto unseen = std::ranges::count_if(staffThread, [](const ChatMessage& m) { return !m.fromStaff && !m.seen; });
    return int(reported.size() + std::size_t(unseen));
}

int settingsBadge(bool updateAvailable, bool canManage)
{
    return updateAvailable && canManage ? 1 : 0;
}

AlertView alertView(const StaffAlert& alert)
{
    const TextArgs table{{QStringLiteral("table"), alert.table}};
    switch (alert.kind) {
    case AlertKind::order:
        // Only the exact text "gift" makes a gift order; any other text is shown as a plain new
        // order.
        if (alert.text == u"gift")
            return {QStringLiteral("card_giftcard"), hs(QStringLiteral("Gift order — table {table}"), table), ShellSection::orders};
        return {QStringLiteral("receipt"), hs(QStringLiteral("New order — table {table}"), table), ShellSection::orders};
    case AlertKind::request:
        // The text is a request code here, so it goes through requestLabel() before it is shown.
        return {QStringLiteral("room_service"),
                hs(QStringLiteral("Table {table}: {request}"),
                   {{QStringLiteral("table"), alert.table}, {QStringLiteral("request"), requestLabel(alert.text)}}),
                ShellSection::tables};
    case AlertKind::report:
        return {QStringLiteral("flag"), hs(QStringLiteral("Message reported — table {table}"), table), ShellSection::social};
    case AlertKind::message:
        return {QStringLiteral("chat_bubble"),
                hs(QStringLiteral("Message from table {table}: {text}"),
                   {{QStringLiteral("table"), alert.table}, {QStringLiteral("text"), alert.text}}),
                ShellSection::social};
    // For this kind the text names the printer, not something a guest wrote.
    case AlertKind::printer:
        return {QStringLiteral("print_disabled"),
                hs(QStringLiteral("Printer {printer} did not print — table {table}"),
                   {{QStringLiteral("printer"), alert.text}, {QStringLiteral("table"), alert.table}}),
                ShellSection::orders};
    }
    // Reached only by a kind without a case above; the view then has no icon or message and keeps
    // its default page, tables.
    return {};
}

} // namespace ostrel
