/*
 * Supplies Mongolian floor, order and table-usage labels through mongolianShellTexts().
 */
#include "host/ui/texts/tables/mongolian_texts.h"

namespace ostrel {

namespace {

// Values may change places: n=4 of total=12 reads "12 ширээнээс 4 нь", total first, because
// placeholders go by name.
constexpr TextPair kRows[] = {
    {u"Ground floor", u"Нэгдүгээр давхар"},
    {u"Orders", u"Захиалга"},
    {u"{table} · {n, plural, one{# seat} other{# seats}}", u"{table} · {n, plural, other{# суудал}}"},
    {u"{n} of {total} tables in use · {guests, plural, one{# guest} other{# guests}}",
     u"{total} ширээнээс {n} нь ашиглагдаж байна · {guests, plural, other{# зочин}}"},
};

} // namespace

TextRows mongolianShellTexts()
{
    return kRows;
}

} // namespace ostrel
