/*
 * Pairs the English wording of the floor overview and of table, visit and floor error messages
 * with its Mongolian, and hands the rows to mongolianTable(), which merges them with the other
 * areas.
 */
#include "host/texts/tables/mongolian_texts.h"

namespace ostrel {

namespace {

// Placeholders go by name, so a translation may reorder them: with n 3, total 12 and guests 5, the
// Mongolian reads "12 ширээнээс 3 нь ашиглагдаж байна · 5 зочин". The noun stays the same after a
// number, so the plurals need no `one` branch.
constexpr TextPair kMongolianShell[] = {
    {u"Ground floor", u"Нэгдүгээр давхар"},
    {u"Orders", u"Захиалга"},
    {u"{table} · {n, plural, one{# seat} other{# seats}}", u"{table} · {n, plural, other{# суудал}}"},
    {u"{n} of {total} tables in use · {guests, plural, one{# guest} other{# guests}}",
     u"{total} ширээнээс {n} нь ашиглагдаж байна · {guests, plural, other{# зочин}}"},
    {u"This table no longer exists", u"Энэ ширээ байхгүй болсон байна"},
    {u"That table no longer exists", u"Сонгосон ширээ байхгүй болсон байна"},
    {u"The other table must be free", u"Нөгөө ширээ сул байх ёстой"},
    {u"There are no guests at this table", u"Энэ ширээнд зочин байхгүй байна"},
    {u"This table is not joined to another", u"Энэ ширээ өөр ширээтэй нэгдээгүй байна"},
    {u"Separate the joined tables first", u"Эхлээд нэгтгэсэн ширээнүүдийг салгана уу"},
    {u"Close the open visit on this table first", u"Эхлээд энэ ширээний нээлттэй үйлчилгээг хаана уу"},
    {u"This visit no longer exists", u"Энэ үйлчилгээ байхгүй болсон байна"},
    {u"This table is already closed", u"Энэ ширээ аль хэдийн хаагдсан байна"},
    {u"Enter a name for the floor", u"Давхрын нэрийг оруулна уу"},
    {u"A restaurant needs at least one floor", u"Ресторан дор хаяж нэг давхартай байх ёстой"},
    {u"This floor still has tables", u"Энэ давхарт ширээ байгаа хэвээр байна"},
    {u"This floor no longer exists", u"Энэ давхар байхгүй болсон байна"},
};

} // namespace

// First in mongolianTable()'s list, so a later area with the same English text replaces the row
// given here.
TextRows mongolianShellTexts()
{
    return kMongolianShell;
}

} // namespace ostrel
