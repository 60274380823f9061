/*
 * Provides the Mongolian texts for taking orders, for working the Orders page and for refused
 * orders, tips, ratings and requests. The pairs sit in one constant array with the English text as
 * the key, and a single function hands them out as rows. For a key found in the table that
 * staffTexts() returns for "mn", hs passes the Mongolian text to fillText, which picks the plural
 * form and fills the placeholders.
 */
#include "host/texts/tables/mongolian_texts.h"

namespace ostrel {

namespace {

// The dish counts keep a plural block with "other" alone, because pluralCategory gives "other" for
// "mn" whatever the count: n = 1 reads "1 хоол" and n = 3 reads "3 хоол". The block still matters,
// since its "#" is formatted by the staff locale. "other" must stay, as it is also the fallback
// form; without it the block would come out empty. Without the row itself, the English key would
// be filled by the Mongolian rule, and 1 would read "1 dishes".
constexpr TextPair kMongolianOrders[] = {
    {u"{n, plural, one{# dish} other{# dishes}}", u"{n, plural, other{# хоол}}"},
    {u"This order no longer exists", u"Энэ захиалга байхгүй болсон байна"},
    {u"This order has already moved on", u"Энэ захиалга аль хэдийн дараагийн шатанд шилжсэн байна"},
    {u"This dish is no longer on the order", u"Энэ хоол захиалгад байхгүй болсон байна"},
    {u"Not enough portions left of this dish", u"Энэ хоолны үлдэгдэл порц хүрэлцэхгүй байна"},
    {u"Add", u"Нэмэх"},
    {u"{name} (required)", u"{name} (заавал)"},
    {u"Search dishes", u"Хоол хайх"},
    {u"{n, plural, one{# dish chosen} other{# dishes chosen}}", u"{n, plural, other{# хоол сонгосон}}"},
    {u"Done", u"Болсон"},
    {u"Add to table", u"Ширээнд нэмэх"},
    {u"Send to kitchen", u"Гал тогоо руу илгээх"},
    {u"Sold out", u"Дууссан"},
    {u"Off today", u"Өнөөдөр гаргахгүй"},
    {u"Tap + to add items", u"Нэмэхийн тулд + дарна уу"},
    {u"Sign in to send orders", u"Захиалга илгээхийн тулд нэвтэрнэ үү"},
    {u"The order was already sent before your last changes. Add them again.",
     u"Таны сүүлийн өөрчлөлтөөс өмнө захиалга илгээгдсэн байна. Тэдгээрийг дахин нэмнэ үү."},
    // The Orders page
    {u"Whole table", u"Ширээ бүхэлдээ"},
    {u"Guest {n}", u"Зочин {n}"},
    {u"Reject", u"Татгалзах"},
    {u"Accept", u"Хүлээн авах"},
    {u"Mark as {status}", u"{status} гэж тэмдэглэх"},
    {u"Change quantity", u"Тоо ширхэг өөрчлөх"},
    {u"Remove item", u"Хоолыг хасах"},
    {u"Make free", u"Үнэгүй болгох"},
    {u"Charge again", u"Дахин тооцох"},
    {u"Gift from table {from} → serve to table {to} (on table {from}'s bill)", u"{from}-р ширээний бэлэг → {to}-р ширээнд хүргэх ({from}-р ширээний тооцоонд)"},
    {u"Gift from table {from}", u"{from}-р ширээний бэлэг"},
    {u"Rejected: {reason}", u"Татгалзсан: {reason}"},
    {u"Free: {reason}", u"Үнэгүй: {reason}"},
    {u"Free of charge", u"Үнэгүй"},
    {u"Only an owner or a manager can make a dish free", u"Зөвхөн эзэмшигч эсвэл менежер хоолыг үнэгүй болгож чадна"},
    {u"Reject order?", u"Захиалгаас татгалзах уу?"},
    {u"Reason shown to the guest", u"Зочинд харагдах шалтгаан"},
    {u"Quantity", u"Тоо ширхэг"},
    {u"Remove item?", u"Хоолыг хасах уу?"},
    {u"Remove", u"Хасах"},
    {u"Why is it free?", u"Яагаад үнэгүй вэ?"},
    {u"Reason", u"Шалтгаан"},
    {u"e.g. long wait, wrong dish", u"ж. нь: удаан хүлээлгэсэн, буруу хоол"},
    {u"Print kitchen ticket", u"Гал тогооны захиалга хэвлэх"},
    {u"Change this item", u"Энэ хоолыг өөрчлөх"},
    {u"In the kitchen", u"Гал тогоонд"},
    {u"Ready to serve", u"Гаргахад бэлэн"},
    {u"Nothing here", u"Энд юу ч алга"},
    {u"Ordering paused — tap to resume", u"Захиалга түр зогссон — үргэлжлүүлэхийн тулд дарна уу"},
    {u"Pause ordering", u"Захиалгыг түр зогсоох"},
    {u"Pause ordering for all guests?", u"Бүх зочны захиалгыг түр зогсоох уу?"},
    {u"Message for guests (optional)", u"Зочдод зориулсан мессеж (заавал биш)"},
    {u"Pause", u"Түр зогсоох"},
    {u"To do", u"Хийх зүйл"},
    {u"All open tables", u"Бүх нээлттэй ширээ"},
    {u"Nothing to do right now", u"Одоогоор хийх зүйл алга"},
    {u"No orders", u"Захиалга алга"},
    {u"Note: {note}", u"Тэмдэглэл: {note}"},
    // Refused orders and requests
    {u"A dish in this order is no longer on the menu", u"Энэ захиалгын нэг хоол цэсэнд байхгүй болсон байна"},
    {u"This party has moved to another table", u"Энэ зочид өөр ширээнд шилжсэн"},
    {u"{dish} is sold out", u"{dish} дууссан"},
    {u"Only {n} left: {dish}", u"{dish}: ердөө {n} үлдсэн"},
    {u"{dish} is not available today", u"{dish} өнөөдөр байхгүй"},
    {u"{dish} is not served now", u"{dish} одоогоор гарахгүй байна"},
    {u"Quantity must be 1–99", u"Тоо ширхэг 1–99 байх ёстой"},
    {u"The options of {dish} have changed. Choose them again.", u"{dish}: сонголтууд өөрчлөгдсөн байна. Дахин сонгоно уу."},
    {u"The price of a dish changed", u"Нэг хоолны үнэ өөрчлөгдсөн байна"},
    {u"Invalid order", u"Захиалга буруу байна"},
    {u"The order has no items", u"Захиалгад хоол алга"},
    {u"Too many dishes in one order", u"Нэг захиалгад хэт олон хоол байна"},
    {u"This visit is closed", u"Энэ үйлчилгээ хаагдсан байна"},
    {u"Tips are turned off", u"Цайны мөнгө унтраалттай байна"},
    {u"Invalid tip", u"Цайны мөнгөний дүн буруу байна"},
    {u"Nothing ordered yet", u"Одоохондоо юу ч захиалаагүй байна"},
    {u"That tip is more than the bill", u"Цайны мөнгө тооцооноос их байна"},
    {u"Rating must be 1–5", u"Үнэлгээ 1–5 байх ёстой"},
    {u"Nothing to rate yet", u"Үнэлэх зүйл одоохондоо алга"},
    {u"Staff are still on their way to your other requests", u"Ажилтнууд таны бусад хүсэлтийг биелүүлэхээр явж байна"},
    {u"Choose the required options", u"Заавал сонгох зүйлсийг сонгоно уу"},
    {u"Too many options chosen", u"Хэт олон сонголт сонгосон байна"},
    {u"Unknown option", u"Үл мэдэгдэх сонголт"},
    {u"Another step is still being saved. Press again in a moment.", u"Өөр алхам хадгалагдаж байна. Хэсэг хүлээгээд дахин дарна уу."},
};

} // namespace

// A placeholder may appear more than once, as each one is looked up by name: from = 4 and to = 7
// give "4-р ширээний бэлэг → 7-р ширээнд хүргэх (4-р ширээний тооцоонд)". A value such as {status}
// is inserted as given, so it shows in whatever language the caller passed. Limits such as 1–99
// and 1–5 are plain characters of the key, en dash included; if the caller's text changes, the key
// here must change with it or staff see English.
TextRows mongolianOrderTexts()
{
    // The array's length is deduced from its rows, so adding or removing a pair needs no change
    // here.
    return kMongolianOrders;
}

} // namespace ostrel
