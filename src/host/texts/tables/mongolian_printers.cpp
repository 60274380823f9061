// Mongolian staff texts of the printers section, the printer dialog and the QR codes tab.
#include "host/texts/tables/mongolian_texts.h"

namespace ostrel {

namespace {

// Some rows depend on one another. The sentence saying that codes never change unless you press
// New QR code quotes the label of the "New QR code" row, and its translation repeats "Шинэ QR код"
// from there; if the label is reworded, the sentence must follow or it names a button nobody can
// find. The rows starting 1., 2. and 3. are consecutive steps for reserving an address, with the
// number inside both strings. "DHCP reservation" stays in English within the Mongolian step
// because a router's own settings often show that term.
constexpr TextPair kMongolianPrinters[] = {
    {u"1. Open the router's settings and sign in. The password is often on a sticker on the router.", u"1. Роутерийн тохиргоог нээгээд нэвтэрнэ үү. Нууц үг ихэвчлэн роутерийн наалт дээр байдаг."},
    {u"2. Find address reservation. It may be called DHCP reservation, static lease or fixed IP.", u"2. Хаягийг тогтмол болгох хэсгийг олоорой. Үүнийг DHCP reservation, статик түрээс эсвэл тогтмол IP гэж нэрлэж болно."},
    {u"3. Add this computer's hardware address with the address to keep, and save.", u"3. Энэ компьютерийн техник хангамжийн хаягийг хадгалах хаягтай нь нэмээд хадгална уу."},
    {u"Add each printer by its IP address. Most printers print it on a self-test page when you hold the feed button while switching them on.", u"Принтер бүрийг IP хаягаар нь нэмнэ үү. Ихэнх принтер цаас түлхэх товчийг дарсаар асаахад өөрийгөө шалгах хуудсан дээр хаягаа хэвлэдэг."},
    {u"Add printer", u"Принтер нэмэх"},
    {u"Address of this computer", u"Энэ компьютерийн хаяг"},
    {u"Address to keep", u"Хадгалах хаяг"},
    {u"As soon as the order arrives", u"Захиалга ирмэгц"},
    {u"Bills", u"Тооцоо"},
    {u"Edit printer", u"Принтер засах"},
    {u"Enter the Wi-Fi name first", u"Эхлээд Wi-Fi-ийн нэрийг оруулна уу"},
    {u"Every card opens the menu at this address. Keep it from changing and the cards keep working.", u"Карт бүр энэ хаягаар цэсийг нээнэ. Хаяг өөрчлөгдөхгүй бол картууд ажилласаар байна."},
    {u"Guest Wi-Fi", u"Зочдын Wi-Fi"},
    {u"IP address", u"IP хаяг"},
    {u"It is reserved", u"Тогтмол болгосон"},
    {u"Kitchen", u"Гал тогоо"},
    {u"Kitchen and bar tickets", u"Гал тогоо, барын захиалга"},
    {u"Kitchen and bar tickets and bills print on network receipt printers (ESC/POS, port 9100).", u"Гал тогоо, барын захиалга болон тооцоо сүлжээний баримтын принтер дээр хэвлэгдэнэ (ESC/POS, порт 9100)."},
    {u"Kitchen, Bar, Counter…", u"Гал тогоо, бар, касс…"},
    {u"Language on tickets and bills", u"Захиалга, тооцооны хэл"},
    {u"Leave empty for an open network", u"Нээлттэй сүлжээнд хоосон үлдээнэ үү"},
    {u"Make new code", u"Шинэ код үүсгэх"},
    {u"Menu categories printed here", u"Энд хэвлэх цэсийн ангилал"},
    {u"New QR code", u"Шинэ QR код"},
    {u"New QR code for table {table}?", u"{table}-р ширээнд шинэ QR код үүсгэх үү?"},
    {u"No printers yet", u"Одоогоор принтер алга"},
    {u"Nothing prints there any more.", u"Тэнд цаашид юу ч хэвлэгдэхгүй."},
    {u"Only an owner or a manager can change the guest Wi-Fi", u"Зочдын Wi-Fi-г зөвхөн эзэмшигч эсвэл менежер өөрчилнө"},
    {u"Only an owner or a manager can change the printers", u"Принтерийг зөвхөн эзэмшигч эсвэл менежер өөрчилнө"},
    {u"Only an owner or a manager can make a new QR code", u"Шинэ QR кодыг зөвхөн эзэмшигч эсвэл менежер үүсгэнэ"},
    {u"Only when staff press Print", u"Ажилтан Хэвлэх дарах үед л"},
    {u"Open the router's settings", u"Роутерийн тохиргоог нээх"},
    {u"Paper width", u"Цаасны өргөн"},
    {u"Port", u"Порт"},
    {u"Print Wi-Fi sign", u"Wi-Fi самбар хэвлэх"},
    {u"Print all cards", u"Бүх картыг хэвлэх"},
    {u"Print card", u"Карт хэвлэх"},
    {u"This computer has no network address yet, so phones could not open these cards. Connect it to the restaurant's network first.",
     u"Энэ компьютер сүлжээний хаяггүй байгаа тул утаснууд эдгээр картыг нээж чадахгүй. Эхлээд рестораны сүлжээнд холбоно уу."},
    {u"Print kitchen tickets", u"Гал тогооны захиалга хэвлэх"},
    {u"Print the Wi-Fi sign once and put it where guests see it. A new Wi-Fi password means reprinting only the sign.", u"Wi-Fi самбарыг нэг удаа хэвлээд зочдод харагдах газар тавина уу. Wi-Fi-ийн нууц үг солигдвол зөвхөн самбарыг дахин хэвлэнэ."},
    {u"Printers", u"Принтерүүд"},
    {u"Remove printer {name}?", u"{name} принтерийг хасах уу?"},
    {u"Reserve this address for this computer in your router, once, so it never changes and the cards never need reprinting.", u"Энэ хаягийг роутер дээр энэ компьютерт нэг удаа тогтмол болговол хэзээ ч өөрчлөгдөхгүй, картыг дахин хэвлэх шаардлагагүй."},
    {u"Reserved in the router, so the cards keep working.", u"Роутер дээр тогтмол болгосон тул картууд ажилласаар байна."},
    {u"Router", u"Роутер"},
    {u"Save all as pictures", u"Бүгдийг зураг болгон хадгалах"},
    {u"Save sign as picture", u"Самбарыг зураг болгон хадгалах"},
    {u"Staff print the bill from the table screen.", u"Ажилтан ширээний дэлгэцээс тооцоог хэвлэнэ."},
    {u"Table cards", u"Ширээний карт"},
    {u"Test print", u"Туршилтын хэвлэлт"},
    {u"The codes never change unless you press New QR code, so cards are printed once. They need reprinting only if this computer's address changes.", u"Шинэ QR код дарахгүй бол код өөрчлөгдөхгүй тул картыг нэг удаа хэвлэнэ. Зөвхөн энэ компьютерийн хаяг өөрчлөгдвөл дахин хэвлэнэ."},
    {u"The guest Wi-Fi could not be read: {error}", u"Зочдын Wi-Fi-г уншиж чадсангүй: {error}"},
    {u"The old card stops working, and phones that used it must scan the new one.", u"Хуучин карт ажиллахаа болих ба түүнийг ашигласан утаснууд шинийг уншуулах шаардлагатай."},
    {u"The printer settings could not be read: {error}", u"Принтерийн тохиргоог уншиж чадсангүй: {error}"},
    {u"This address is fixed on this computer, so the cards keep working.", u"Энэ хаяг энэ компьютер дээр тогтмол тул картууд ажилласаар байна."},
    {u"This computer's address changed: the cards open {old}, but it is now {now}, so guests can't open the menu. Reserve {old} for this computer in the router again, or choose {now} above and reprint the cards.", u"Энэ компьютерийн хаяг өөрчлөгдсөн: картууд {old}-г нээдэг ч одоо {now} болсон тул зочид цэсийг нээж чадахгүй. Роутер дээр {old}-г энэ компьютерт дахин тогтмол болгох, эсвэл дээрээс {now}-г сонгоод картыг дахин хэвлэнэ үү."},
    {u"This computer's hardware address (MAC)", u"Энэ компьютерийн техник хангамжийн хаяг (MAC)"},
    {u"When staff accept the order", u"Ажилтан захиалгыг хүлээн авахад"},
    {u"Wi-Fi name for guests", u"Зочдын Wi-Fi-ийн нэр"},
    {u"Wi-Fi password", u"Wi-Fi-ийн нууц үг"},
    {u"all kitchen tickets", u"гал тогооны бүх захиалга"},
    {u"bills", u"тооцоо"},
    {u"no kitchen tickets (its categories left the menu)", u"гал тогооны захиалга хэвлэхгүй (ангилал нь цэснээс хасагдсан)"},
    {u"prints nothing", u"юу ч хэвлэхгүй"},
    {u"tickets: {categories}", u"захиалга: {categories}"},
};

} // namespace

// The rows come back with their placeholders unfilled. For table 5, "{table}-р ширээнд" is meant
// to become "5-р ширээнд", so the ending after the brace belongs to the translation and not to the
// value. The warning about a changed address uses {old} and {now} twice each in both languages:
// {old} is the address the cards open and {now} the one the computer has. Swapping them would tell
// staff to reserve the wrong address, so check every occurrence when rewording it.
TextRows mongolianPrintersTexts()
{
    // Upper and lower case make separate rows here: "Bills" gives "Тооцоо" and "bills" gives
    // "тооцоо". The lower-case entries, such as "prints nothing" and "tickets: {categories}", are
    // worded as fragments rather than headings, so merging them with the capitalised rows would
    // lose a form.
    return kMongolianPrinters;
}

} // namespace ostrel
