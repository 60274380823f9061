// Labels of stored codes, the relative age of a moment and the shared date forms.
#include "host/ui/kit/labels.h"

#include "host/texts/host_texts.h"
#include "host/texts/staff_languages.h"

#include <QStringList>

#include <array>
#include <utility>

namespace ostrel {

namespace {

// Turns stored codes, requests and moments into the short texts staff read. The tables hold
// English texts, which are passed through hs for the staff language; requestText builds on
// requestLabel and celebrationText, which in turn uses occasionLabel. Codes without an entry get a
// fallback, so these functions return something to show for codes they don't know. The numeric
// date and time forms at the end bypass hs and use the fixed formats from the header.
constexpr std::array<std::pair<const char*, const char*>, 13> kRequestLabels{{
    {"waiter", "Call waiter"},
    {"bill", "Bill"},
    {"water", "Water"},
    {"napkins", "Napkins"},
    {"utensils", "Fork & spoon"},
    {"plate", "Extra plate"},
    {"chopsticks", "Chopsticks"},
    {"straw", "Straw"},
    {"ice", "Ice"},
    {"cleaning", "Clean table"},
    {"baby_chair", "Baby chair"},
    {"other", "Request"},
    {"celebration", "Celebration"},
}};

// Types with a label but no entry here, such as napkins or ice, get the general icon from
// requestIcon. These are icon names, so they don't pass through hs.
constexpr std::array<std::pair<const char*, const char*>, 7> kRequestIcons{{
    {"waiter", "room_service"},
    {"bill", "receipt_long"},
    {"water", "water_drop"},
    {"cleaning", "cleaning_services"},
    {"baby_chair", "child_care"},
    {"other", "edit_note"},
    {"celebration", "cake"},
}};

// Monday comes first and Sunday last; weekdayLabel depends on both.
constexpr std::array kWeekdays{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

constexpr qint64 kMicrosPerSecond = 1'000'000;
constexpr qint64 kSecondsPerMinute = 60;
constexpr qint64 kMinutesPerHour = 60;

template <std::size_t N>
const char* lookup(const std::array<std::pair<const char*, const char*>, N>& table, const QString& code)
{
    // The match is exact, including case. A code that isn't in the table gives nullptr, and each
    // caller picks its own fallback.
    for (const auto& [key, value] : table) {
        if (code == QLatin1StringView(key))
            return value;
    }
    return nullptr;
}

} // namespace

QString requestLabel(const QString& type)
{
    const char* label = lookup(kRequestLabels, type);
    // An unknown type is shown as stored, without translation.
    return label ? hs(QString::fromLatin1(label)) : type;
}

QString requestIcon(const QString& type)
{
    const char* icon = lookup(kRequestIcons, type);
    return QString::fromLatin1(icon ? icon : "restaurant");
}

QString requestText(const ServiceRequest& request)
{
    // Comes before the other cases because a celebration's note is stored JSON, which must not be
    // shown raw.
    if (request.type == u"celebration")
        return celebrationText(request.note);
    // Also catches "other" without a note, which then reads "Request" and not "Request: " with
    // nothing after it.
    if (request.note.isEmpty())
        return requestLabel(request.type);
    if (request.type == u"other")
        return hs(QStringLiteral("Request: {note}"), {{"note", request.note}});
    // A "water" request with the note "2" reads "Water 2" in English.
    return requestLabel(request.type) + QLatin1Char(' ') + request.note;
}

QString celebrationText(const QString& note)
{
    const auto request = CelebrationRequest::parse(note);
    // A note that can't be parsed still gives staff a plain heading.
    if (!request)
        return hs(QStringLiteral("Celebration"));
    QString first = occasionLabel(request->occasion);
    if (!request->name.isEmpty())
        first += QStringLiteral(": ") + request->name;
    // The occasion and the serving time are always present; the later parts appear only when set.
    // A birthday for Mia with dessert and a candle reads "Birthday: Mia · with dessert · candle"
    // in English.
    QStringList parts{first, hs(request->withDessert ? QStringLiteral("with dessert") : QStringLiteral("right away"))};
    if (request->candle)
        parts << hs(QStringLiteral("candle"));
    if (request->song)
        parts << hs(QStringLiteral("a song"));
    if (request->announce)
        parts << hs(QStringLiteral("tell every table"));
    if (!request->note.isEmpty())
        parts << QStringLiteral("“") + request->note + QStringLiteral("”");
    return parts.join(QStringLiteral(" · "));
}

QString occasionLabel(const QString& occasion)
{
    if (occasion == u"birthday")
        return hs(QStringLiteral("Birthday"));
    if (occasion == u"anniversary")
        return hs(QStringLiteral("Anniversary"));
    return hs(QStringLiteral("Celebration"));
}

QString staffRoleLabel(StaffRole role)
{
    switch (role) {
    case StaffRole::owner:
        return hs(QStringLiteral("Owner"));
    case StaffRole::manager:
        return hs(QStringLiteral("Manager"));
    case StaffRole::waiter:
        break;
    }
    // Also the answer for a role value outside the listed ones.
    return hs(QStringLiteral("Waiter"));
}

QString lineStatusText(LineStatus status)
{
    return hs(lineStatusLabel(status));
}

QString tableStatusText(TableStatus status)
{
    return hs(tableStatusLabel(status));
}

QString weekdayLabel(int weekday)
{
    // Day 3 reads index 2, "Wed". Both 0 and 7 fall through to the last index, so Sunday comes out
    // right whether a week is numbered from 0 or from 1.
    const bool known = weekday >= 1 && weekday <= 6;
    return hs(QString::fromLatin1(kWeekdays[known ? weekday - 1 : kWeekdays.size() - 1]));
}

QString listText(const QStringList& names)
{
    return staffLocale(currentStaffLanguage()).createSeparatedList(names);
}

QString monthLabel(QDate date)
{
    // Month and year form one text, so a translation can put the year where its language wants it.
    static const std::array<const char16_t*, 12> keys{
        u"January {year}", u"February {year}", u"March {year}",     u"April {year}",   u"May {year}",      u"June {year}",
        u"July {year}",    u"August {year}",   u"September {year}", u"October {year}", u"November {year}", u"December {year}"};
    // An invalid QDate has month 0; it takes the twelfth entry, which keeps the index inside the
    // table.
    const int month = date.month() >= 1 && date.month() <= 12 ? date.month() : 12;
    return hs(QString::fromUtf16(keys[std::size_t(month - 1)]), {{"year", QString::number(date.year())}});
}

QString timeAgo(const QDateTime& moment, const QDateTime& now)
{
    const qint64 micros = moment.msecsTo(now) * 1000;
    // The divisions drop the remainder: 59 seconds is "just now", 119 seconds is 1 minute, and
    // 3725 seconds is 62 minutes, shown as 1 h 2 min.
    const qint64 seconds = micros / kMicrosPerSecond;
    const qint64 minutes = seconds / kSecondsPerMinute;
    // A moment after `now` gives a negative count and lands here too, as does an invalid one, for
    // which msecsTo returns 0.
    if (seconds < kSecondsPerMinute)
        return hs(QStringLiteral("just now"));
    if (minutes < kMinutesPerHour)
        return hs(QStringLiteral("{n} min ago"), {{"n", minutes}});
    // Hours aren't turned into days, so two days read as 48 h 0 min.
    return hs(QStringLiteral("{h} h {m} min ago"), {{"h", minutes / kMinutesPerHour}, {"m", minutes % kMinutesPerHour}});
}

QString dateTimeText(const QDateTime& moment)
{
    // The moment is written in its own time zone, without conversion: one held in UTC shows UTC
    // hours. An invalid moment gives an empty string.
    return moment.toString(QLatin1StringView(kDateTimeFormat));
}

QString dateText(const QDateTime& moment)
{
    return moment.toString(QLatin1StringView(kDateFormat));
}

QString dateText(QDate day)
{
    return day.toString(QLatin1StringView(kDateFormat));
}

QString timeText(const QDateTime& moment)
{
    return moment.toString(QLatin1StringView(kTimeFormat));
}

} // namespace ostrel
