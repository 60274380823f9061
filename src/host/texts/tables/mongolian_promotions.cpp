/*
 * Supplies the Mongolian wording for promotions and for the option groups attached to dishes,
 * covering their lists, editors, schedules and validation messages. A private constant table holds
 * English and Mongolian pairs, and a single accessor passes the whole table on as a TextRows.
 * Values such as times, amounts and limits remain as named placeholders, so filling them in is
 * left to whoever uses the rows.
 */
#include "host/texts/tables/mongolian_texts.h"

namespace ostrel {

namespace {

// The rows are sorted by the English text in character order: digits, capitals, lower case, then
// opening braces. This helps in finding a row or spotting a duplicate, but the payment and reports
// tables are not sorted, so code that takes any TextRows cannot count on it. Quotes inside a
// string are escaped, as around "Size", in both languages. In "Pick {min}–{max}" the Mongolian
// verb comes last, so 1 and 3 give "1–3-ийг сонгоно".
constexpr TextPair kMongolianPromotions[] = {
    {u"0 = optional", u"0 = заавал биш"},
    {u"1 = pick one", u"1 = нэгийг сонгоно"},
    {u"1 hour", u"1 цаг"},
    {u"15 min", u"15 мин"},
    {u"2 hours", u"2 цаг"},
    {u"3 hours", u"3 цаг"},
    {u"30 min", u"30 мин"},
    {u"Add at least one option", u"Дор хаяж нэг сонголт нэмнэ үү"},
    {u"Add dishes as options", u"Хоолыг сонголт болгон нэмэх"},
    {u"Add group", u"Бүлэг нэмэх"},
    {u"Add option", u"Сонголт нэмэх"},
    {u"Always", u"Үргэлж"},
    {u"Applies to", u"Хамрах хүрээ"},
    {u"At most", u"Хамгийн ихдээ"},
    {u"Choose at least one dish", u"Дор хаяж нэг хоол сонгоно уу"},
    {u"Choose at least one dish or category", u"Дор хаяж нэг хоол эсвэл ангилал сонгоно уу"},
    {u"Choose dishes", u"Хоол сонгох"},
    {u"Days", u"Өдрүүд"},
    {u"Delete option group?", u"Сонголтын бүлгийг устгах уу?"},
    {u"Delete promotion?", u"Урамшууллыг устгах уу?"},
    {u"Dishes", u"Хоолнууд"},
    {u"Dishes that use it: {dishes}", u"Үүнийг ашигладаг хоол: {dishes}"},
    {u"Edit option group", u"Сонголтын бүлгийг засах"},
    {u"Edit promotion", u"Урамшууллыг засах"},
    {u"Ended", u"Дууссан"},
    {u"Ends", u"Дуусах"},
    {u"Enter how much off", u"Хэр их хямдрахыг оруулна уу"},
    {u"Extra price", u"Нэмэлт үнэ"},
    {u"Flash sale", u"Шуурхай хямдрал"},
    {u"Flash sales, happy hours and discounts. Guests see the new price and when it ends.", u"Шуурхай хямдрал, хямдралтай цаг, хөнгөлөлт. Зочид шинэ үнэ болон хэзээ дуусахыг харна."},
    {u"For how long", u"Хэр удаан"},
    {u"Group name", u"Бүлгийн нэр"},
    {u"Guests must choose at least", u"Зочин дор хаяж сонгоно"},
    {u"Guests see normal prices again.", u"Зочид дахин ердийн үнийг харна."},
    {u"How much off", u"Хэр их хямдрах"},
    {u"It is removed from all items.", u"Бүх хоолноос хасагдана."},
    {u"Name (optional)", u"Нэр (заавал биш)"},
    {u"New option group", u"Шинэ сонголтын бүлэг"},
    {u"New promotion", u"Шинэ урамшуулал"},
    {u"No promotions yet", u"Урамшуулал алга байна"},
    {u"Off", u"Унтраасан"},
    {u"On", u"Асаах"},
    {u"On now", u"Идэвхтэй"},
    {u"On now · until {time}", u"Идэвхтэй · {time} хүртэл"},
    {u"Only at certain hours", u"Зөвхөн тодорхой цагт"},
    {u"Only between two dates", u"Зөвхөн хоёр огнооны хооронд"},
    {u"Option", u"Сонголт"},
    {u"Option groups", u"Сонголтын бүлгүүд"},
    {u"Optional, pick 1", u"Заавал биш, 1-ийг сонгоно"},
    {u"Optional, up to {max}", u"Заавал биш, {max} хүртэл"},
    {u"Options", u"Сонголтууд"},
    {u"Other %", u"Бусад %"},
    {u"Pick {min}–{max}", u"{min}–{max}-ийг сонгоно"},
    {u"Promotions", u"Урамшуулал"},
    {u"Required, pick 1", u"Заавал, 1-ийг сонгоно"},
    {u"Reusable choices like \"Size\" or \"Extras\". Attach them to items in the item editor.", u"\"Хэмжээ\", \"Нэмэлт\" гэх мэт дахин ашиглах сонголтууд. Хоолны засварлагч дээр хоолтой холбоно уу."},
    {u"Scheduled", u"Товлогдсон"},
    {u"Show a popup on guests' phones when it starts", u"Эхлэхэд зочдын утсан дээр цонх харуулах"},
    {u"Start a flash sale", u"Шуурхай хямдрал эхлүүлэх"},
    {u"Start a flash sale to sell more of a dish right now, or set up a happy hour.", u"Хоолыг яг одоо илүү зарахын тулд шуурхай хямдрал эхлүүлэх эсвэл хямдралтай цаг тохируулна уу."},
    {u"Start sale", u"Хямдрал эхлүүлэх"},
    {u"Starts", u"Эхлэх"},
    {u"The end must be after the start", u"Дуусах нь эхлэхээс хойш байх ёстой"},
    {u"When", u"Хэзээ"},
    {u"Whole menu", u"Бүх цэс"},
    {u"from {time}", u"{time}-аас"},
    {u"until {time}", u"{time} хүртэл"},
    {u"{amount} off", u"{amount} хямдрал"},
    {u"{first} and {n} more", u"{first} болон өөр {n}"},
    {u"{n}% off", u"{n}% хямдрал"},
};

} // namespace

// Similar English words have separate rows because their Mongolian differs by use: "Off" as a
// state is "Унтраасан", while "{n}% off" is a price cut, so 20 gives "20% хямдрал".
TextRows mongolianPromotionsTexts()
{
    // Every row is a compile-time constant, so the table is ready even if this is called while
    // other static objects are being initialized.
    return kMongolianPromotions;
}

} // namespace ostrel
