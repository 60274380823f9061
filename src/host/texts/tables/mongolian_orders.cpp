#include "host/texts/tables/mongolian_texts.h"

namespace ostrel {

namespace {

constexpr TextPair kRows[] = {
    {u"{n, plural, one{# dish} other{# dishes}}", u"{n, plural, other{# хоол}}"},
    {u"This order no longer exists", u"Энэ захиалга байхгүй болсон байна"},
    {u"This dish is no longer on the order", u"Энэ хоол захиалгад байхгүй болсон байна"},
    {u"Not enough portions left of this dish", u"Энэ хоолны үлдэгдэл порц хүрэлцэхгүй байна"},
};

} // namespace

TextRows mongolianOrderTexts()
{
    return kRows;
}

} // namespace ostrel
