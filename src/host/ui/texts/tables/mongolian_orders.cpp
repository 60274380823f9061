/*
 * Supplies the Mongolian dish count, whose single "other" form serves every number: 3 gives "3
 * хоол".
 */
#include "host/ui/texts/tables/mongolian_texts.h"

namespace ostrel {

namespace {

constexpr TextPair kRows[] = {
    {u"{n, plural, one{# dish} other{# dishes}}", u"{n, plural, other{# хоол}}"},
};

} // namespace

TextRows mongolianOrderTexts()
{
    return kRows;
}

} // namespace ostrel
