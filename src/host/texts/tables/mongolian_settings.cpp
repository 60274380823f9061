// Mongolian staff texts of the Settings page.
#include "host/texts/tables/mongolian_texts.h"

namespace ostrel {

namespace {

// The currency warnings take {before} and {after} as complete amounts, symbol included. Menu
// prices keep their digits and are not converted, so 5000 ₮ might be shown afterwards as 5000 $;
// the translation must keep that sense, or an owner could expect an exchange rate to be applied.
// The past-orders row makes the same point about stored amounts. In the character counter, n = 1
// picks one in English, "1 character left", while the Mongolian has just the other branch and
// gives "1 тэмдэгт үлдсэн".
constexpr TextPair kMongolianSettings[] = {
    {u"Active (can log in)", u"Идэвхтэй (нэвтэрч болно)"},
    {u"Add QR", u"QR нэмэх"},
    {u"Add logo", u"Лого нэмэх"},
    {u"Add staff", u"Ажилтан нэмэх"},
    {u"Change QR", u"QR солих"},
    {u"Change currency", u"Валют солих"},
    {u"Change logo", u"Лого солих"},
    {u"Change the currency?", u"Валют солих уу?"},
    {u"Copied", u"Хуулсан"},
    {u"Copy link", u"Холбоос хуулах"},
    {u"Enter a name", u"Нэр оруулна уу"},
    {u"Extra lines at the bottom of bills (optional)", u"Тооцооны доод талын нэмэлт мөр (заавал биш)"},
    {u"For example your address or tax number.", u"Жишээ нь хаяг эсвэл татварын дугаар."},
    {u"Free things guests can ask for", u"Зочдын үнэгүй хүсч болох зүйлс"},
    {u"Guests can add a tip", u"Зочид цайны мөнгө нэмж болно"},
    {u"Guests see it on their bill and when they ask for the bill. Only guests set the tip.", u"Зочид тооцоондоо болон тооцоо хүсэхдээ үүнийг харна. Цайны мөнгийг зөвхөн зочид тогтооно."},
    {u"Guests see this QR with the amount to pay; staff confirm the money arrived.", u"Зочид төлөх дүнгийн хамт энэ QR-ыг харна; мөнгө орсныг ажилтан баталгаажуулна."},
    {u"Guests still see the menu but can't send orders or gifts. Staff can still add orders.", u"Зочид цэсийг харсаар байх ч захиалга, бэлэг илгээж чадахгүй. Ажилтнууд захиалга нэмж болно."},
    {u"Guests' phones", u"Зочдын утас"},
    {u"Language the guest menu starts in", u"Зочдын цэс эхлэх хэл"},
    {u"Make new link", u"Шинэ холбоос үүсгэх"},
    {u"Menu prices keep their digits, so check them afterwards: {before} will show as {after}.", u"Цэсийн үнийн цифрүүд хэвээр үлдэнэ, дараа нь шалгаарай: {before} нь {after} болж харагдана."},
    {u"Message", u"Мессеж"},
    {u"Message shown while paused (optional)", u"Түр зогсоох үед харуулах мессеж (заавал биш)"},
    {u"Name, logo, currency and the menu languages.", u"Нэр, лого, валют ба цэсийн хэлүүд."},
    {u"New PIN (leave empty to keep)", u"Шинэ PIN (хэвээр үлдээх бол хоосон орхино)"},
    {u"New kitchen screen link?", u"Гал тогооны дэлгэцийн шинэ холбоос үүсгэх үү?"},
    {u"New link", u"Шинэ холбоос"},
    {u"New table name", u"Шинэ ширээний нэр"},
    {u"Note for guests (optional)", u"Зочдод зориулсан тэмдэглэл (заавал биш)"},
    {u"Number of seats", u"Суудлын тоо"},
    {u"Only an owner or a manager can change the settings", u"Тохиргоог зөвхөн эзэмшигч эсвэл менежер өөрчилнө"},
    {u"The restaurant settings stored on this computer cannot be read, so guests cannot order. Check the Restaurant section and save it again.",
     u"Энэ компьютерт хадгалсан рестораны тохиргоог уншиж чадахгүй байгаа тул зочид захиалга өгч чадахгүй. Ресторан хэсгийг шалгаад дахин хадгална уу."},
    {u"Only an owner or a manager can make a new kitchen link", u"Гал тогооны шинэ холбоосыг зөвхөн эзэмшигч эсвэл менежер үүсгэнэ"},
    {u"Open this link on a tablet or TV in the kitchen or bar. New orders appear there, and cooks mark dishes as started and ready.", u"Энэ холбоосыг гал тогоо эсвэл баарны таблет, зурагтаар нээнэ үү. Шинэ захиалгууд тэнд гарч, тогооч хоолыг эхэлсэн, бэлэн болсон гэж тэмдэглэнэ."},
    {u"Past orders and reports keep their stored amounts too: an amount that showed as {before} will show as {after}.", u"Өмнөх захиалга, тайлангууд ч хадгалсан дүнгээ хэвээр үлдээнэ: {before} гэж харагдаж байсан дүн {after} болж харагдана."},
    {u"Past orders are kept.", u"Өмнөх захиалгууд хадгалагдана."},
    {u"Payment QR", u"Төлбөрийн QR"},
    {u"Rename", u"Нэр солих"},
    {u"Restaurant, tables, printers, staff and this computer.", u"Ресторан, ширээ, принтер, ажилтнууд ба энэ компьютер."},
    {u"Scan with the tablet, or type the link:", u"Таблетаар уншуулах эсвэл холбоосыг бичнэ үү:"},
    {u"Screens with the old link stop working and must open the new one.", u"Хуучин холбоостой дэлгэцүүд ажиллахаа больж, шинийг нээх ёстой."},
    {u"Send to all tables", u"Бүх ширээнд илгээх"},
    {u"Sent", u"Илгээсэн"},
    {u"Staff name", u"Ажилтны нэр"},
    {u"Symbol", u"Тэмдэг"},
    {u"Symbol before the amount", u"Тэмдгийг дүнгийн өмнө"},
    {u"Table name", u"Ширээний нэр"},
    {u"Tables & printers", u"Ширээ ба принтер"},
    {u"Tables, receipt printers and the kitchen screen.", u"Ширээ, баримтын принтер ба гал тогооны дэлгэц."},
    {u"How this computer looks, its updates and backups.", u"Энэ компьютерийн харагдах байдал, шинэчлэл ба нөөц хуулбар."},
    {u"Tip buttons (percent)", u"Цайны мөнгөний товч (хувь)"},
    {u"What guests see and can do on their phones.", u"Зочдын утсан дээрээ харж, хийж чадах зүйлс."},
    {u"Who can use Ostrel, with their PIN and role.", u"Ostrel-ийг хэн ашиглаж болох, тэдний PIN ба үүрэг."},
    {u"e.g. 5, 10, 15. Guests can also type their own amount.", u"ж.нь 5, 10, 15. Зочид өөрсдөө дүн бичиж ч болно."},
    {u"e.g. Scan with your bank app", u"ж.нь Банкны аппаараа уншуулна уу"},
    {u"e.g. The kitchen closes in 30 minutes", u"ж.нь Гал тогоо 30 минутын дараа хаагдана"},
    {u"e.g. The kitchen opens again at 18:00", u"ж.нь Гал тогоо 18:00-д дахин нээгдэнэ"},
    {u"inactive", u"идэвхгүй"},
    {u"{name} (you)", u"{name} (та)"},
    {u"{n, plural, one{# character left} other{# characters left}}", u"{n, plural, other{# тэмдэгт үлдсэн}}"},
};

} // namespace

// The message about unreadable settings sends staff to the Restaurant section by name, and its
// translation calls it "Ресторан", the word the root table uses for "Restaurant". Keep the two
// alike so the section can be found from the message. The rows about a new kitchen link also
// belong together: one asks for confirmation, and another explains that screens with the old link
// stop working and must open the new one.
TextRows mongolianSettingsTexts()
{
    // Hands over both strings of each row, so the English stays available beside its translation.
    // The rows are constants and cannot be altered to fit a changed setting.
    return kMongolianSettings;
}

} // namespace ostrel
