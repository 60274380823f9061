// The Mongolian texts of the reports page.
#include "host/texts/tables/mongolian_texts.h"

namespace ostrel {

namespace {

// Month names are whole rows with {year} inside, because Mongolian puts the year first and numbers
// the month: March with 2030 becomes "2030 оны 3-р сар". The digit in each translation must
// therefore match its English month. The plural rows use ICU message syntax, where # stands for
// the number. English has one and other branches; Mongolian needs just other, since a noun keeps
// its form after a numeral. With n = 1 the English reads "1 order" and the Mongolian falls through
// to other and reads "1 захиалга". ICU requires the other branch, so it must not be removed.
constexpr TextPair kMongolianReports[] = {
    {u"Activity", u"Үйл ажиллагаа"},
    {u"All {n} dishes", u"Бүх {n} хоол"},
    {u"January {year}", u"{year} оны 1-р сар"},
    {u"February {year}", u"{year} оны 2-р сар"},
    {u"March {year}", u"{year} оны 3-р сар"},
    {u"April {year}", u"{year} оны 4-р сар"},
    {u"May {year}", u"{year} оны 5-р сар"},
    {u"June {year}", u"{year} оны 6-р сар"},
    {u"July {year}", u"{year} оны 7-р сар"},
    {u"August {year}", u"{year} оны 8-р сар"},
    {u"September {year}", u"{year} оны 9-р сар"},
    {u"October {year}", u"{year} оны 10-р сар"},
    {u"November {year}", u"{year} оны 11-р сар"},
    {u"December {year}", u"{year} оны 12-р сар"},
    {u"Average per guest", u"Зочинд ногдох дундаж"},
    {u"Sales", u"Борлуулалт"},
    {u"Tips", u"Цайны мөнгө"},
    {u"Discounts", u"Хөнгөлөлт"},
    {u"Free dishes", u"Үнэгүй хоол"},
    {u"Average per visit", u"Нэг үйлчилгээний дундаж"},
    {u"Best sellers", u"Их борлуулалттай"},
    {u"Cancelled items", u"Цуцлагдсан хоол"},
    {u"Darker days sold more. Tap a day to open it.", u"Бараан өдрүүдэд илүү их борлуулсан. Өдөр дээр дарж нээнэ үү."},
    {u"Date", u"Огноо"},
    {u"Day", u"Өдөр"},
    {u"Week", u"7 хоног"},
    {u"Month", u"Сар"},
    {u"Day details", u"Өдрийн дэлгэрэнгүй"},
    {u"Everything was ordered", u"Бүх хоол захиалагдсан"},
    {u"Guest ratings", u"Зочдын үнэлгээ"},
    {u"Item", u"Хоол"},
    {u"Least sold", u"Хамгийн бага борлуулсан"},
    {u"Next", u"Дараах"},
    {u"Previous", u"Өмнөх"},
    {u"Next month", u"Дараа сар"},
    {u"Previous month", u"Өмнөх сар"},
    {u"No payments", u"Төлбөр алга"},
    {u"No ratings yet", u"Үнэлгээ одоохондоо алга"},
    {u"Not enough data yet", u"Мэдээлэл хараахан хангалтгүй"},
    {u"Not ordered on this day", u"Энэ өдөр захиалаагүй"},
    {u"Nothing sold in this period", u"Энэ хугацаанд борлуулалт алга"},
    {u"Nothing sold on this day", u"Энэ өдөр борлуулалт алга"},
    {u"Only owners and managers can see reports.", u"Тайланг зөвхөн эзэмшигч болон менежер харна."},
    {u"Order to ready", u"Захиалгаас бэлэн болох хүртэл"},
    {u"Order to served", u"Захиалгаас хүргэх хүртэл"},
    {u"Waiter calls answered in", u"Зөөгч дуудлагад хариулсан хугацаа"},
    {u"Payments by method", u"Төлбөрийн хэлбэрээр"},
    {u"Print day summary", u"Өдрийн тайлан хэвлэх"},
    {u"Refresh", u"Шинэчлэх"},
    {u"Sales by category", u"Ангиллаар борлуулалт"},
    {u"Sales by hour", u"Цагаар борлуулалт"},
    {u"Sales by table", u"Ширээгээр борлуулалт"},
    {u"Sales per day", u"Өдрөөр борлуулалт"},
    {u"Sales, payments and best sellers by day, week or month, for your own records.",
     u"Өдөр, 7 хоног, сараар борлуулалт, төлбөр, их борлуулалттай хоолыг өөрийн бүртгэлд."},
    {u"Service speed", u"Үйлчилгээний хурд"},
    {u"Slowest dishes", u"Хамгийн удаан хоол"},
    {u"Tap a bar to open that day.", u"Багана дээр дарж тухайн өдрийг нээнэ үү."},
    {u"Total", u"Нийт"},
    {u"Visits", u"Үйлчилгээний тоо"},
    {u"What sold, what was paid, and what everyone did.", u"Юу зарагдсан, юу төлөгдсөн, хэн юу хийсэн."},
    {u"{change} vs the day before", u"Өмнөх өдрөөс {change}"},
    {u"{change} vs the week before", u"Өмнөх 7 хоногоос {change}"},
    {u"{change} vs the month before", u"Өмнөх сараас {change}"},
    {u"{n, plural, one{# item} other{# items}} · {amount}", u"{n, plural, other{# хоол}} · {amount}"},
    {u"{n, plural, one{# order} other{# orders}}", u"{n, plural, other{# захиалга}}"},
    {u"{n} min", u"{n} мин"},
};

} // namespace

// The comparison rows take {change} as a finished piece of text and place it last in Mongolian but
// first in English. With +5% the day row reads "+5% vs the day before" and "Өмнөх өдрөөс +5%", so
// the value has to make sense in either position and should not carry words of one language.
TextRows mongolianReportsTexts()
{
    // The array converts to TextRows with its length, so rows added above are included without any
    // change here.
    return kMongolianReports;
}

} // namespace ostrel
