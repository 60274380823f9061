/*
 * Holds the Mongolian wording of the messages about payments, cancelled payments and discounts,
 * paired with the English texts that serve as keys.
 */
#include "host/texts/tables/mongolian_texts.h"

namespace ostrel {

namespace {

// No text here contains a brace, so fillText returns it at its early exit. A value passed along
// with one of these keys would not appear.
constexpr TextPair kMongolianBill[] = {
    {u"Invalid payment", u"Төлбөр буруу байна"},
    {u"The payment is more than what is left to pay", u"Төлбөр үлдэгдэл дүнгээс их байна"},
    {u"That payment no longer exists", u"Энэ төлбөр байхгүй болсон байна"},
    {u"This payment is too old to cancel", u"Энэ төлбөр хэт удсан тул цуцлах боломжгүй"},
    {u"Only an owner or a manager can cancel a payment",
     u"Зөвхөн эзэмшигч эсвэл менежер төлбөр цуцлах боломжтой"},
    {u"Enter a reason", u"Шалтгаанаа оруулна уу"},
    {u"Invalid discount", u"Хөнгөлөлт буруу байна"},
    {u"Enter a reason for the discount", u"Хөнгөлөлтийн шалтгааныг оруулна уу"},
    {u"Only an owner or a manager can change a discount",
     u"Зөвхөн эзэмшигч эсвэл менежер хөнгөлөлтийг өөрчлөх боломжтой"},
};

} // namespace

TextRows mongolianBillTexts()
{
    return kMongolianBill;
}

} // namespace ostrel
