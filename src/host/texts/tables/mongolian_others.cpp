/*
 * Pairs English messages with their Mongolian translations for subjects that share no single
 * screen: failed updates, staff rights, PIN rules, backups, data versions and song or trivia
 * notices. The pairs sit in a constant array private to this source, and one function hands that
 * array out as a TextRows. Nothing is formatted here, so placeholders in braces leave with the
 * text exactly as written.
 */
#include "host/texts/tables/mongolian_texts.h"

namespace ostrel {

namespace {

// In each row the English text comes first and the Mongolian second. A placeholder keeps its name
// on both sides even where the sentence moves it: {version} filled with 7 gives "data version 7"
// and "өгөгдлийн хувилбар 7". Limits such as 4–6 digits or 0 to 4 decimals are plain text, so a
// changed limit has to be edited in both strings.
constexpr TextPair kMongolianOthers[] = {
    {u"{site} did not provide the update (HTTP {status}). Try again later, or write to {email}.",
     u"{site} шинэчлэлтийг өгсөнгүй (HTTP {status}). Дараа дахин оролдох эсвэл {email} хаягаар бичнэ үү."},
    {u"Couldn't reach {site}. Check this computer's internet connection.",
     u"{site} руу холбогдож чадсангүй. Энэ компьютерийн интернэт холболтыг шалгана уу."},
    {u"Errors the program ran into. If something goes wrong, copy this and send it to {email}.",
     u"Програмд гарсан алдаанууд. Ямар нэг зүйл буруу болвол үүнийг хуулж {email} хаягаар илгээнэ үү."},
    {u"Only an owner or a manager can change staff",
     u"Зөвхөн эзэмшигч эсвэл менежер ажилтны мэдээллийг өөрчлөх боломжтой"},
    {u"Only an owner can do this", u"Үүнийг зөвхөн эзэмшигч хийх боломжтой"},
    {u"Keep at least one active owner", u"Дор хаяж нэг идэвхтэй эзэмшигч үлдээнэ үү"},
    {u"PIN must be 4–6 digits", u"PIN код 4–6 оронтой тоо байх ёстой"},
    {u"Choose a different PIN", u"Өөр PIN код сонгоно уу"},
    {u"The backup could not be saved: {reason}.", u"Нөөц хуулбарыг хадгалж чадсангүй: {reason}."},
    {u"The disk is almost full, so no backup was made. Free some space on this computer.",
     u"Диск бараг дүүрсэн тул нөөц хуулбар хийгдсэнгүй. Энэ компьютерийн дискэнд зай чөлөөлнө үү."},
    {u"This backup is damaged and can't be put back.", u"Энэ нөөц хуулбар гэмтсэн тул сэргээх боломжгүй."},
    {u"This is not an Ostrel full copy", u"Энэ Ostrel-ийн бүрэн хуулбар биш байна"},
    {u"Decimals must be from 0 to 4", u"Бутархай оронгийн тоо 0-ээс 4 хүртэл байх ёстой"},
    {u"This data was saved by a newer version of Ostrel (data version {version}). Install that version again to open it.",
     u"Энэ өгөгдлийг Ostrel-ийн шинэ хувилбараар хадгалсан байна (өгөгдлийн хувилбар {version}). Нээхийн тулд тэр хувилбарыг дахин суулгана уу."},
    // Songs and trivia.
    {u"Add some questions first", u"Эхлээд асуулт нэмнэ үү"},
    {u"That song is not in the list any more", u"Энэ дуу жагсаалтад байхгүй болсон"},
};

} // namespace

// Takes no input and changes no state, so repeated calls describe the same rows.
TextRows mongolianOtherTexts()
{
    // The array has static storage, so it is still there after the function returns.
    return kMongolianOthers;
}

} // namespace ostrel
