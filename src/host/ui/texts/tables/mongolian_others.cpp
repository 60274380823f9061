/*
 * Supplies Mongolian wording for failed updates and the error list through mongolianOtherTexts(),
 * as rows kept private to this file. The placeholders {site}, {status} and {email} must keep their
 * English names, since their values are put in later.
 */
#include "host/ui/texts/tables/mongolian_texts.h"

namespace ostrel {

namespace {

constexpr TextPair kRows[] = {
    {u"{site} did not provide the update (HTTP {status}). Try again later, or write to {email}.",
     u"{site} шинэчлэлтийг өгсөнгүй (HTTP {status}). Дараа дахин оролдох эсвэл {email} хаягаар бичнэ үү."},
    {u"Couldn't reach {site}. Check this computer's internet connection.",
     u"{site} руу холбогдож чадсангүй. Энэ компьютерийн интернэт холболтыг шалгана уу."},
    {u"Errors the program ran into. If something goes wrong, copy this and send it to {email}.",
     u"Програмд гарсан алдаанууд. Ямар нэг зүйл буруу болвол үүнийг хуулж {email} хаягаар илгээнэ үү."},
};

} // namespace

TextRows mongolianOtherTexts()
{
    return kRows;
}

} // namespace ostrel
