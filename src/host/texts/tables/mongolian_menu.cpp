#include "host/texts/tables/mongolian_texts.h"

namespace ostrel {

namespace {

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
    {u"This menu file is too large",
     u"Энэ цэсний файл хэт том байна"},
    {u"A photo in this menu file is damaged",
     u"Энэ цэсний файл дахь зураг гэмтсэн байна"},
    {u"A sale needs a discount", u"Урамшуулалд хөнгөлөлт байх ёстой"},
};

} // namespace

TextRows mongolianMenuTexts()
{
    return kMongolianMenu;
}

} // namespace ostrel
