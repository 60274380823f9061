// The Mongolian texts of the table detail, its bill panel and the join and move dialogs.
#include "host/texts/tables/mongolian_texts.h"

namespace ostrel {

namespace {

// The unsent cart row is the only plural here. With count 1 the English takes its `one` branch and
// says "A guest at this table has dishes"; with count 3 it says "3 guests at this table have
// dishes". The Mongolian has a single `other` branch, so count 1 gives "Энэ ширээний 1 зочны
// сагсанд илгээгээгүй хоол байна." The two closing braces end first the branch and then the
// placeholder, and dropping one breaks the pattern. "{amount} is still unpaid." also begins a
// longer question, which is a row of its own, so a change of wording belongs in both.
constexpr TextPair kMongolianTableDetail[] = {
    {u"Back", u"Буцах"},
    {u"This table is free", u"Энэ ширээ сул байна"},
    {u"Seat guests", u"Зочдыг суулгах"},
    {u"How many guests?", u"Хэдэн зочин бэ?"},
    {u"Or add an order directly", u"Эсвэл шууд захиалга нэмэх"},
    {u"Clear table", u"Ширээг чөлөөлөх"},
    {u"Clear table {table}?", u"{table}-р ширээг чөлөөлөх үү?"},
    {u"Guests opened the menu at this table, but nobody seated them. Their chats are deleted and their gifts expire.",
     u"Зочид энэ ширээнд цэсийг нээсэн ч хэн ч тэднийг суулгаагүй байна. Тэдний чат устаж, бэлгүүдийн хугацаа дуусна."},
    {u"Table {table} is free", u"{table}-р ширээ сул боллоо"},
    {u"Number of guests", u"Зочдын тоо"},
    {u"Move or join", u"Шилжүүлэх эсвэл нийлүүлэх"},
    {u"Join tables", u"Ширээ нийлүүлэх"},
    {u"Move to another table", u"Өөр ширээнд шилжүүлэх"},
    {u"Separate table {table}", u"{table}-р ширээг салгах"},
    {u"A payment or a discount is already on the group bill, so the dishes ordered at table {table} stay on it.",
     u"Бүлгийн тооцоонд төлбөр эсвэл хөнгөлөлт аль хэдийн орсон тул {table}-р ширээнд захиалсан хоол түүн дээр үлдэнэ."},
    {u"The dishes ordered at table {table} go back to its own bill.",
     u"{table}-р ширээнд захиалсан хоол өөрийнх нь тооцоонд буцна."},
    {u"Move to which table?", u"Аль ширээнд шилжүүлэх вэ?"},
    {u"Their orders, bill and requests go with them.", u"Тэдний захиалга, тооцоо, хүсэлтүүд хамт шилжинэ."},
    {u"No free tables", u"Сул ширээ алга"},
    {u"Join", u"Нийлүүлэх"},
    {u"Their orders and payments move to this table's bill. Guests at any of the tables order on one bill.",
     u"Тэдний захиалга, төлбөр энэ ширээний тооцоонд шилжинэ. Аль ч ширээний зочид нэг тооцоонд захиална."},
    {u"Requests", u"Хүсэлтүүд"},
    {u"Add items", u"Хоол нэмэх"},
    {u"No orders yet", u"Захиалга алга байна"},
    {u"Ordered items", u"Захиалсан хоол"},
    {u"Remove tip", u"Цайны мөнгийг хасах"},
    {u"Total", u"Нийт"},
    {u"Overpaid by {amount}", u"{amount} илүү төлсөн"},
    {u"Split by guest", u"Зочин тус бүрээр"},
    {u"Paid in full", u"Бүрэн төлсөн"},
    {u"Close table", u"Ширээг хаах"},
    {u"Print bill", u"Тооцоо хэвлэх"},
    {u"Give a discount", u"Хөнгөлөлт үзүүлэх"},
    {u"Guests are still ordering", u"Зочид захиалсаар байна"},
    {u"{count, plural, one{A guest at this table has dishes in their cart they haven't sent yet.} other{# guests at this table have dishes in their cart they haven't sent yet.}}",
     u"{count, plural, other{Энэ ширээний # зочны сагсанд илгээгээгүй хоол байна.}}"},
    {u"If you close the table, the dishes stay on their phone to send as a new visit.",
     u"Ширээг хаавал хоол тэдний утсанд үлдэж, шинэ үйлчилгээ болгон илгээж болно."},
    {u"{amount} is still unpaid.", u"{amount} төлөгдөөгүй байна."},
    {u"Close anyway", u"Ямар ч байсан хаах"},
    {u"Close table {table}?", u"{table}-р ширээг хаах уу?"},
    {u"The table becomes free for the next guests.", u"Ширээ дараагийн зочдод сул болно."},
    {u"Close with unpaid bill?", u"Төлөгдөөгүй тооцоотой хаах уу?"},
    {u"{amount} is still unpaid. Close the table anyway?", u"{amount} төлөгдөөгүй байна. Ширээг хаах уу?"},
    {u"Only an owner or a manager can remove a tip", u"Цайны мөнгийг зөвхөн эзэмшигч эсвэл менежер хасах боломжтой"},
    {u"Discount", u"Хөнгөлөлт"},
    {u"Tip", u"Цайны мөнгө"},
};

} // namespace

// Listed right after mongolianTablesTexts() and before mongolianMenuPageTexts(), so a row here
// wins over the tables page when both hold the same English text. General words such as "Back",
// "Total", "Discount" and "Tip" are the likeliest to meet a row from another area.
TextRows mongolianTableDetailTexts()
{
    // The named array converts to TextRows here, so a new row needs no count or other change in
    // this function.
    return kMongolianTableDetail;
}

} // namespace ostrel
