/*
 * Supplies the Mongolian texts for editing the menu and for menu files and pictures that are too
 * large or not usable, as pairs keyed by the English text.
 */
#include "host/texts/tables/mongolian_texts.h"

namespace ostrel {

namespace {

// Sizes are filled in by name, so a translation may move them: "at most {max}" becomes "{max}-аас
// ихгүй", with the case ending written after the brace. The name inside the braces must stay as it
// is in the key, since a name without an argument is left on the screen as "{max}".
constexpr TextPair kMongolianMenu[] = {
    {u"Move or delete the items in this category first",
     u"Эхлээд энэ ангиллын хоолнуудыг шилжүүлэх эсвэл устгана уу"},
    {u"This category no longer exists",
     u"Энэ ангилал байхгүй болсон байна"},
    {u"This dish no longer exists",
     u"Энэ хоол байхгүй болсон байна"},
    {u"This option group no longer exists",
     u"Энэ сонголтын бүлэг байхгүй болсон байна"},
    {u"Check the min / max numbers", u"Хамгийн бага, хамгийн их тоог шалгана уу"},
    {u"This is not an Ostrel menu file",
     u"Энэ Ostrel-ийн цэсний файл биш байна"},
    {u"This menu file is too large ({size}). A menu file can be at most {max}.",
     u"Энэ цэсний файл хэт том байна ({size}). Цэсний файлын хэмжээ хамгийн ихдээ {max} байна."},
    {u"Save a menu file this large?", u"Ийм том цэсийн файл хадгалах уу?"},
    {u"This menu file will be {size}. A host imports menu files of at most {max}, so it cannot be imported again.",
     u"Энэ цэсийн файл {size} болно. Хост {max}-аас ихгүй цэсийн файл оруулдаг тул үүнийг дахин оруулах боломжгүй."},
    {u"Save anyway", u"Гэсэн ч хадгалах"},
    {u"This picture is too large ({size}). Choose one of at most {max}.",
     u"Энэ зураг хэт том байна ({size}). Хамгийн ихдээ {max} хэмжээтэй зураг сонгоно уу."},
    {u"This picture is too large. Choose a smaller one.", u"Энэ зураг хэт том байна. Арай жижиг зураг сонгоно уу."},
    {u"Not a supported image", u"Энэ зургийн төрлийг унших боломжгүй"},
    {u"A sale needs a discount", u"Урамшуулалд хөнгөлөлт байх ёстой"},
};

} // namespace

TextRows mongolianMenuTexts()
{
    return kMongolianMenu;
}

} // namespace ostrel
