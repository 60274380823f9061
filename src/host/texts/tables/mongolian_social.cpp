// Mongolian staff texts of the community page and the social service.
#include "host/texts/tables/mongolian_texts.h"

namespace ostrel {

namespace {

constexpr TextPair kRows[] = {
    {u"Write a message", u"Мессеж бичнэ үү"},
    {u"Nobody is at this table now", u"Энэ ширээнд одоо хэн ч алга"},
    {u"The everyone room is turned off", u"Бүх ширээний чат унтраалттай байна"},
};

} // namespace

TextRows mongolianSocialTexts()
{
    return kRows;
}

} // namespace ostrel
