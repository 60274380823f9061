// Mongolian staff texts of printing.

#include "host/texts/tables/mongolian_texts.h"

namespace ostrel {

namespace {

// The missing-printer messages differ in scope: one concerns bills, one the kitchen and one any
// printer at all. Keep the translations equally distinct, since the wording tells staff which
// setup is lacking.
constexpr TextPair kMongolianPrinting[] = {
    {u"Nothing to print", u"Хэвлэх зүйл алга"},
    {u"No printer is set up for bills", u"Тооцоо хэвлэх принтер тохируулаагүй байна"},
    {u"No printer is set up", u"Принтер тохируулаагүй байна"},
    {u"No kitchen printer is set up", u"Гал тогооны принтер тохируулаагүй байна"},
    {u"None of the printers makes these items", u"Эдгээр хоолыг хэвлэх принтер алга"},
    {u"The printer did not answer. Check that it is switched on and on the same network.",
     u"Принтер хариу өгсөнгүй. Асаалттай, нэг сүлжээнд холбогдсон эсэхийг шалгана уу."},
};

} // namespace

// Reads only constant data, so it needs no earlier set-up call.
TextRows mongolianPrintingTexts()
{
    // The rows outlive this call because the array is not a local variable.
    return kMongolianPrinting;
}

} // namespace ostrel
