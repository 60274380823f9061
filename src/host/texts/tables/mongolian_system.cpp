// The Mongolian texts of the This computer sections and the backup banner.
#include "host/texts/tables/mongolian_texts.h"

namespace ostrel {

namespace {

// The long text on moving to a new computer quotes a button, "Restore a full copy", and its
// translation quotes that row's Mongolian, "Бүрэн хуулбар сэргээх". Change the button's
// translation and the quotation must change too, or the instructions name a button that the user
// cannot find. The inner quotation marks are escaped with a backslash because they stand inside a
// string literal. "Put a full copy back" has the same Mongolian wording, so it should be looked at
// in the same edit. Two restore confirmations differ mainly in that the full copy one also names
// photos; keep that difference.
constexpr TextPair kMongolianSystem[] = {
    {u"Backups", u"Нөөц хуулбар"},
    {u"Ostrel backs up menus, orders and settings when it starts, every hour while you work and once a day. If the data is ever damaged, by a power cut say, it puts back the newest backup by itself. Keep a copy on a USB stick too.",
     u"Ostrel нь цэс, захиалга, тохиргоог асах үедээ, ажиллаж байх хугацаанд цаг тутам, мөн өдөрт нэг удаа нөөцөлдөг. Цахилгаан тасрах зэргээр өгөгдөл гэмтвэл хамгийн сүүлийн нөөцийг өөрөө сэргээнэ. USB флаш дээр ч бас хуулбар хадгалаарай."},
    {u"Last backup: {time}", u"Сүүлийн нөөц: {time}"},
    {u"No backups yet", u"Нөөц хуулбар алга"},
    {u"The last automatic backup failed. {reason}", u"Сүүлийн автомат нөөцлөлт амжилтгүй боллоо. {reason}"},
    {u"A backup will be put back the next time Ostrel starts.", u"Ostrel дараа асахдаа нөөц хуулбарыг сэргээнэ."},
    {u"Close Ostrel now", u"Ostrel-ийг одоо хаах"},
    {u"Cancel restore", u"Сэргээхийг цуцлах"},
    {u"Restore", u"Сэргээх"},
    {u"Back up now", u"Одоо нөөцлөх"},
    {u"Open backups folder", u"Нөөцийн хавтсыг нээх"},
    {u"Move to a new computer", u"Шинэ компьютер руу шилжих"},
    {u"A backup has no photos. A full copy holds the menu with its photos, the orders and the settings in one folder. To move: on this computer, save a full copy and put it on a USB stick. On the new computer, install Ostrel, put the full copy folder in the Downloads folder and choose \"Restore a full copy\" here.",
     u"Нөөц хуулбарт зураг ордоггүй. Бүрэн хуулбар нь зурагтай цэс, захиалга, тохиргоог нэг хавтсанд хадгална. Шилжих бол: энэ компьютер дээр бүрэн хуулбар хадгалаад USB флаш руу хуулна. Шинэ компьютер дээр Ostrel суулгаж, бүрэн хуулбарын хавтсыг Downloads хавтсанд хийгээд эндээс \"Бүрэн хуулбар сэргээх\"-ийг сонгоно."},
    {u"Save a full copy", u"Бүрэн хуулбар хадгалах"},
    {u"Restore a full copy", u"Бүрэн хуулбар сэргээх"},
    {u"Put this backup back?", u"Энэ нөөцийг сэргээх үү?"},
    {u"Ostrel goes back to the menu, orders and settings of {time}. What changed since is kept in a separate backup. It happens the next time Ostrel starts.",
     u"Ostrel {time}-ийн цэс, захиалга, тохиргоо руу буцна. Түүнээс хойш өөрчлөгдсөн зүйл тусдаа нөөцөд хадгалагдана. Энэ нь Ostrel дараа асахад хийгдэнэ."},
    {u"This backup is no longer there", u"Энэ нөөц хуулбар байхгүй болсон байна"},
    {u"Full copy saved to {path}", u"Бүрэн хуулбарыг {path}-д хадгаллаа"},
    {u"Put a full copy back", u"Бүрэн хуулбар сэргээх"},
    {u"Put the full copy folder in your Downloads folder, then choose it here.",
     u"Бүрэн хуулбарын хавтсыг Downloads хавтсандаа хийгээд эндээс сонгоно уу."},
    {u"No full copies found in {folder}", u"{folder}-д бүрэн хуулбар олдсонгүй"},
    {u"Put this full copy back?", u"Энэ бүрэн хуулбарыг сэргээх үү?"},
    {u"Ostrel goes back to the menu, photos, orders and settings of {time}. What changed since is kept in a separate backup. It happens the next time Ostrel starts.",
     u"Ostrel {time}-ийн цэс, зураг, захиалга, тохиргоо руу буцна. Түүнээс хойш өөрчлөгдсөн зүйл тусдаа нөөцөд хадгалагдана. Энэ нь Ostrel дараа асахад хийгдэнэ."},
    {u"Only an owner or a manager can put data back or copy it",
     u"Зөвхөн эзэмшигч эсвэл менежер өгөгдөл сэргээж, хуулж чадна"},
    {u"Backups are failing. {reason}", u"Нөөцлөлт бүтэлгүйтэж байна. {reason}"},
    {u"Orders are still saved, but there is no recent backup.", u"Захиалгууд хадгалагдсаар байгаа ч саяхны нөөц алга."},
    {u"No backup has been made yet. Backups should be made every hour.",
     u"Одоогоор нөөц хийгдээгүй байна. Нөөцийг цаг тутам хийх ёстой."},
    {u"The newest backup is from {time}, and the data has changed since. Backups should be made every hour.",
     u"Хамгийн сүүлийн нөөц {time}-ийнх бөгөөд түүнээс хойш өгөгдөл өөрчлөгдсөн. Нөөцийг цаг тутам хийх ёстой."},
    {u"Updates", u"Шинэчлэлт"},
    {u"Version {version}", u"Хувилбар {version}"},
    {u"Ostrel looks for updates by itself and shows them here.", u"Ostrel шинэчлэлтийг өөрөө хайж, энд харуулна."},
    {u"Check for updates", u"Шинэчлэлт шалгах"},
    {u"Checking…", u"Шалгаж байна…"},
    {u"You have the newest version.", u"Танд хамгийн шинэ хувилбар байна."},
    {u"Licenses and credits", u"Лиценз ба талархал"},
    {u"Downloading… {percent}%", u"Татаж байна… {percent}%"},
    {u"Version {version} is ready to install.", u"{version} хувилбар суулгахад бэлэн."},
    {u"Update now", u"Одоо шинэчлэх"},
    {u"The download was damaged. Try again.", u"Татсан файл гэмтсэн байна. Дахин оролдоно уу."},
    {u"The update could not be saved on this computer. The disk may be full, or an antivirus may be blocking the file. Free some space and try again.",
     u"Шинэчлэлтийг энэ компьютерт хадгалж чадсангүй. Диск дүүрсэн эсвэл вирусын эсрэг програм файлыг хааж байж магадгүй. Зай чөлөөлөөд дахин оролдоно уу."},
    {u"The update was downloaded but could not be handed over. Try again, or write to {email}.",
     u"Шинэчлэлт татагдсан ч шилжүүлж чадсангүй. Дахин оролдох эсвэл {email} хаягаар бичнэ үү."},
    {u"The update is downloaded and checked. Install it from {path}.",
     u"Шинэчлэлт татагдаж, шалгагдлаа. {path}-ээс суулгана уу."},
    {u"Update Ostrel now?", u"Ostrel-ийг одоо шинэчлэх үү?"},
    {u"Ostrel downloads the update and checks it, then shows where the file is. Install it from there; Ostrel keeps running until then.",
     u"Ostrel шинэчлэлтийг татаж, шалгаад файл хаана байгааг харуулна. Тэндээс суулгана уу; тэр хүртэл Ostrel ажилласаар байна."},
    {u"This device", u"Энэ төхөөрөмж"},
    {u"Appearance", u"Харагдах байдал"},
    {u"Light", u"Цайвар"},
    {u"Dark", u"Бараан"},
    {u"Same as the system", u"Системтэй адил"},
    {u"Colour theme", u"Өнгөний загвар"},
    {u"Keep this computer on", u"Энэ компьютерийг асаалттай байлга"},
    {u"Keep it on and connected to the restaurant network. If it is off, tables cannot order.",
     u"Асаалттай, рестораны сүлжээнд холбогдсон байлгаарай. Унтарсан үед ширээнүүд захиалга өгч чадахгүй."},
    {u"Problems log", u"Асуудлын бүртгэл"},
    {u"No problems recorded", u"Бүртгэгдсэн асуудал алга"},
    {u"Copy", u"Хуулах"},
    {u"Copied", u"Хуулагдлаа"},
    {u"Clear the problems log?", u"Асуудлын бүртгэлийг цэвэрлэх үү?"},
};

} // namespace

// mongolianTable() lists this area last, so under the override rule in mongolian_texts.h its rows
// win over the same English text in each of the other areas. That matters for short general words
// such as "Copy", "Light", "Restore" or "Updates": a translation chosen for this screen would also
// apply wherever else the same English is looked up in the merged table. If another screen needs a
// different sense, give it a different English text instead of a second row with the same one.
TextRows mongolianSystemTexts()
{
    // Rows keep their placeholders exactly as named in the English, with Mongolian case endings
    // joined on by a hyphen: {path} is followed by "-ээс" in the install text and by "-д" in the
    // saved text. The ending is fixed while the value varies, so it is part of the translation and
    // not of the value. The percent sign in the download text also stands outside the braces: the
    // value is a bare number, and 40 gives "Татаж байна… 40%". The ellipsis there is one
    // character, not three full stops.
    return kMongolianSystem;
}

} // namespace ostrel
