// The Mongolian texts of the tables page.
#include "host/texts/tables/mongolian_texts.h"

namespace ostrel {

namespace {

// "With table {table}" is worded as "joined with" in Mongolian, so table 7 reads "7-р ширээтэй
// нийлсэн". In the address warning {old} must stay before "-с" (from) and {now} before "болж"
// (becoming); swapped, the warning would report the change backwards.
constexpr TextPair kMongolianTables[] = {
    {u"Needs you", u"Таныг хүлээж байна"},
    {u"Map", u"Зураг"},
    {u"Grid", u"Хүснэгт"},
    {u"Edit floor plan", u"Танхимын зургийг засах"},
    {u"Hide panel", u"Самбарыг нуух"},
    {u"Show panel", u"Самбарыг харуулах"},
    {u"Needs attention", u"Анхаарах зүйл"},
    {u"Nothing needs attention right now.", u"Одоогоор анхаарах зүйл алга."},
    {u"Every floor is listed.", u"Бүх давхрыг жагсаасан."},
    {u"No tables yet. Add them in Settings.", u"Ширээ алга байна. Тохиргооноос нэмнэ үү."},
    {u"With table {table}", u"{table}-р ширээтэй нийлсэн"},
    {u"Guests can't open the menu: this computer's address changed from {old} to {now}. Fix it in {where}.",
     u"Зочид цэсийг нээж чадахгүй байна: энэ компьютерийн хаяг {old}-с {now} болж өөрчлөгдсөн. {where} хэсэгт засна уу."},
    {u"QR codes", u"QR кодууд"},
};

} // namespace

// Comes after the payment area and before the table detail, whose rows win on a shared English
// text.
TextRows mongolianTablesTexts()
{
    return kMongolianTables;
}

} // namespace ostrel
