#include "host/texts/tables/mongolian_texts.h"

namespace ostrel {

namespace {

constexpr TextPair kRows[] = {
    {u"{n, plural, one{# dish} other{# dishes}}", u"{n, plural, other{# хоол}}"},
    {u"This order no longer exists", u"Энэ захиалга байхгүй болсон байна"},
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
    {u"Off today", u"Өнөөдөр байхгүй"},
    {u"Tap + to add items", u"Нэмэхийн тулд + дарна уу"},
    {u"Sign in to send orders", u"Захиалга илгээхийн тулд нэвтэрнэ үү"},
    {u"The order was already sent before your last changes. Add them again.",
     u"Таны сүүлийн өөрчлөлтөөс өмнө захиалга илгээгдсэн байна. Тэдгээрийг дахин нэмнэ үү."},
};

} // namespace

TextRows mongolianOrderTexts()
{
    return kRows;
}

} // namespace ostrel
