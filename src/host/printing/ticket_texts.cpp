// Ticket texts in the ticket language, the Mongolian ticket table and the printed date forms.

#include "host/printing/ticket_texts.h"

#include "host/texts/host_texts.h"
#include "host/texts/staff_languages.h"

namespace ostrel {

namespace {

// Fixed ticket texts are looked up by their English wording: Mongolian uses the table below, any
// other language uses whatever staffTexts returns, and a wording without a translation stays
// English. The placeholders are filled after the lookup, so the keys are the unfilled texts, such
// as "Guests: {n}". The date helpers stand apart from the tables and write the same digits
// whatever the ticket's language.
const QString kEnglish = QStringLiteral("en");
const QString kMongolian = QStringLiteral("mn");

// Tickets in Mongolian read differently from the staff screens, so they keep their own table.
const TextTable& mongolianTicketTable()
{
    // The left side is the lookup key and must equal the caller's English text character for
    // character, placeholders included; a text that differs is not found and prints in English.
    // The names in braces must be the same on both sides, because the arguments are filled into
    // the translated text.
    static constexpr TextPair kRows[] = {
        {u"TABLE {table}", u"ШИРЭЭ {table}"},
        {u"REPRINT", u"ДАХИН ХЭВЛЭСЭН"},
        {u"Gift from table {table}", u"Бэлэг, илгээсэн ширээ {table}"},
        {u"Entered by staff", u"Ажилтан оруулсан"},
        {u"CHANGED", u"ӨӨРЧЛӨЛТ"},
        {u"VOID", u"ЦУЦЛАСАН"},
        {u"Note: {note}", u"Тэмдэглэл: {note}"},
        {u"BILL", u"ТООЦОО"},
        {u"Table {table}", u"Ширээ {table}"},
        {u"Guests: {n}", u"Зочид: {n}"},
        {u"Items", u"Захиалгын дүн"},
        {u"Discount", u"Хөнгөлөлт"},
        {u"Tip", u"Тип"},
        {u"TOTAL", u"НИЙТ"},
        {u"Paid", u"Төлсөн"},
        {u"To pay", u"Төлөх үлдэгдэл"},
        {u"Thank you!", u"Баярлалаа!"},
        {u"Pre-bill. Not a tax receipt.", u"Урьдчилсан тооцоо. Татварын баримт биш."},
        {u"This is not an e-barimt receipt.", u"Энэ нь e-баримт биш."},
        {u"TEST PRINT", u"ТУРШИЛТ"},
        {u"Address", u"Хаяг"},
        {u"Paper", u"Цаас"},
        {u"Kitchen and bar tickets", u"Гал тогоо, барын хуудас"},
        {u"Bills", u"Тооцоо"},
        {u"This printer works.", u"Энэ принтер ажиллаж байна."},
        {u"DAY SUMMARY", u"ӨДРИЙН ТАЙЛАН"},
        {u"For your own records. Not a fiscal report.", u"Зөвхөн дотоод бүртгэлд. Татварын тайлан биш."},
        {u"Printed {time}", u"Хэвлэсэн {time}"},
        {u"Sales", u"Борлуулалт"},
        {u"Orders", u"Захиалга"},
        {u"Tables served", u"Үйлчилсэн ширээ"},
        {u"Guests", u"Зочид"},
        {u"Average per table", u"Ширээний дундаж"},
        {u"PAYMENTS", u"ТӨЛБӨР"},
        {u"Cash", u"Бэлэн мөнгө"},
        {u"Card", u"Карт"},
        {u"QR", u"QR"},
        {u"Paid in total", u"Нийт төлсөн"},
        {u"Discounts", u"Хөнгөлөлт"},
        {u"Free dishes", u"Үнэгүй хоол"},
        {u"Tips", u"Тип"},
        {u"Cancelled dishes", u"Цуцалсан хоол"},
        {u"Guest rating", u"Зочдын үнэлгээ"},
        {u"Tables still open: {n}", u"Нээлттэй ширээ: {n}"},
        {u"BEST SELLERS", u"ИХ ЗАРАГДСАН"},
        {u"1. Join the Wi-Fi", u"1. Wi-Fi-д холбогдох"},
        {u"1. Join our Wi-Fi (see the Wi-Fi sign)", u"1. Манай Wi-Fi-д холбогдоно уу (Wi-Fi-н хуудсыг харна уу)"},
        {u"2. Open the menu", u"2. Цэсээ нээнэ үү"},
        {u"2. Scan the QR code on your table to open the menu", u"2. Цэс нээхийн тулд ширээн дээрх QR кодыг уншуулна уу"},
        {u"Scan with your phone camera", u"Утасныхаа камераар уншуулна уу"},
        {u"Password: {password}", u"Нууц үг: {password}"},
    };
    // Built on the first call and kept until the program ends, so the pointer that ticketTable
    // hands out stays valid.
    static const TextTable table = buildTextTable({kRows});
    return table;
}

// Mongolian is tested first, so the staff table for that code is not consulted for tickets. The
// result may be null, which ticketText takes to mean English.
const TextTable* ticketTable(const QString& language)
{
    return language == kMongolian ? &mongolianTicketTable() : staffTexts(language);
}

} // namespace

QString ticketText(const QString& language, const QString& english, const TextArgs& args)
{
    const TextTable* table = ticketTable(language);
    // The English text is both key and fallback: "Tip" in Mongolian gives "Тип", while a text that
    // has no row comes back as it was passed in.
    return fillText(table ? table->value(english, english) : english, args, language);
}

QString defaultTicketLanguage(const QString& code)
{
    // English is named here so that it is accepted whether or not staffTexts has a table for it.
    if (code == kMongolian || code == kEnglish || staffTexts(code))
        return code;
    return kEnglish;
}

QString ticketClock(const QDateTime& time)
{
    // A time held in UTC is converted first: 01:05 UTC on a computer at UTC+8 prints "09:05".
    return time.toLocalTime().toString(QStringLiteral("HH:mm"));
}

QString ticketDate(const QDate& date)
{
    // A QDate carries no time zone, so the caller must already have chosen the local day.
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString ticketDateTime(const QDateTime& time)
{
    // The date is taken after the conversion, so that it belongs to the same day as the clock:
    // 20:00 UTC on 6 March at UTC+8 prints "2024-03-07 04:00".
    return ticketDate(time.toLocalTime().date()) + u' ' + ticketClock(time);
}

} // namespace ostrel
