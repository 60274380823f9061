// Mongolian texts of the bill's payment, discount and payment-list dialogs.
#include "host/texts/tables/mongolian_texts.h"

namespace ostrel {

namespace {

// The Mongolian follows the meaning on the bill, not the bare English word: "Change" is the money
// handed back (Хариулт), not an alteration, and "Each pays {amount}" becomes "one person
// {amount}". Case endings are typed straight after a placeholder, as in "{amount}-г", so the
// hyphen and ending must stay outside the braces; with 500 filled in, that part reads "500-г".
// "QR" is the same on both sides but still has its own row, which shows that it was translated and
// not forgotten.
constexpr TextPair kMongolianPayment[] = {
    {u"Record payment", u"Төлбөр бүртгэх"},
    {u"Remaining", u"Үлдэгдэл"},
    {u"Whole bill", u"Бүх тооцоо"},
    {u"Split evenly", u"Тэнцүү хуваах"},
    {u"Each pays own", u"Тус тусдаа"},
    {u"Choose who is paying", u"Хэн төлөхийг сонгоно уу"},
    {u"Enter an amount for each part", u"Хэсэг бүрт дүн оруулна уу"},
    {u"Card and QR together are more than the bill", u"Карт болон QR-ын нийлбэр тооцооноос их байна"},
    {u"Everything left on the bill, paid at once.", u"Тооцооны үлдэгдлийг нэг дор төлнө."},
    {u"The bill of {total} shared equally. Record each person's payment on its own.",
     u"{total} тооцоог тэнцүү хуваана. Хүн бүрийн төлбөрийг тусад нь бүртгэнэ үү."},
    {u"The {amount} left after guests paid their own parts, shared equally. Record each person's payment on its own.",
     u"Зочид өөрийн хэсгээ төлсний дараа үлдсэн {amount}-г тэнцүү хуваана. Хүн бүрийн төлбөрийг тусад нь бүртгэнэ үү."},
    {u"Each guest pays for what they ordered on their own phone.", u"Зочин бүр өөрийн утаснаас захиалсан зүйлээ төлнө."},
    {u"People", u"Хүний тоо"},
    {u"Each pays {amount}", u"Нэг хүн {amount}"},
    {u"The last person pays {amount}", u"Сүүлийн хүн {amount} төлнө"},
    {u"To split the payment, first lower the amount above.", u"Төлбөрийг хуваахын тулд эхлээд дээрх дүнг багасгана уу."},
    {u"Paid", u"Төлсөн"},
    {u"Cash", u"Бэлэн"},
    {u"Card", u"Карт"},
    {u"QR", u"QR"},
    {u"Amount", u"Дүн"},
    {u"Remove", u"Хасах"},
    {u"Add another payment method", u"Өөр төлбөрийн хэлбэр нэмэх"},
    {u"Still to pay after this: {amount}", u"Үүний дараа төлөх үлдэгдэл: {amount}"},
    {u"Change: {amount}", u"Хариулт: {amount}"},
    {u"Save payment", u"Төлбөр хадгалах"},
    {u"Payment recorded", u"Төлбөр бүртгэгдлээ"},
    {u"Whole table", u"Ширээ бүхэлдээ"},
    {u"Guest {n}", u"Зочин {n}"},
    {u"Discount on the whole bill", u"Бүх тооцоонд хөнгөлөлт"},
    {u"Reason", u"Шалтгаан"},
    {u"e.g. regular guest, long wait", u"ж.нь байнгын зочин, удаан хүлээсэн"},
    {u"Remove discount", u"Хөнгөлөлт хасах"},
    {u"Apply", u"Хэрэглэх"},
    {u"Cancel payment", u"Төлбөр цуцлах"},
    {u"Payment cancelled", u"Төлбөр цуцлагдлаа"},
    {u"Other", u"Бусад"},
};

} // namespace

// The header declares this function, while the array stays in the unnamed namespace, so code
// elsewhere can reach these rows only through this call.
TextRows mongolianPaymentTexts()
{
    // The return converts the array to TextRows implicitly. The array's type carries its length,
    // which comes from the initializer, so a new row needs no count updated.
    return kMongolianPayment;
}

} // namespace ostrel
