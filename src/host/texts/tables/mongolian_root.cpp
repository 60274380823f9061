// The Mongolian texts of the host's start-up, set-up, lock and shell screens.
#include "host/texts/tables/mongolian_texts.h"

namespace ostrel {

namespace {

// The data-damage messages describe different outcomes and must not be blended: no backup could be
// put back; there was none, so the program started empty; a backup from {time} was put back and
// later changes are missing; or whatever could still be read was kept. The {frames} message is a
// separate case, where the program did not close properly and recent pages were unreadable. Each
// translation has to keep the same statement of what was lost and where the damaged data or copy
// is kept, because staff decide from it whether to re-enter orders and payments.
constexpr TextPair kMongolianRoot[] = {
    {u"Starting host…", u"Хостыг эхлүүлж байна…"},
    {u"Loading…", u"Ачаалж байна…"},
    {u"Error: {error}", u"Алдаа: {error}"},
    {u"The host could not start", u"Хост эхэлж чадсангүй"},
    {u"Try again", u"Дахин оролдох"},
    {u"Backup not put back", u"Нөөц хуулбарыг сэргээсэнгүй"},
    {u"The backup you chose could not be put back: it was missing or damaged. Your data is as it was.",
     u"Сонгосон нөөц хуулбарыг сэргээж чадсангүй: байхгүй эсвэл гэмтсэн байв. Таны өгөгдөл хэвээрээ байна."},
    {u"Data put back from a backup", u"Өгөгдлийг нөөц хуулбараас сэргээлээ"},
    {u"The data was damaged", u"Өгөгдөл гэмтсэн байв"},
    {u"The data on this computer is damaged, probably by a power cut, and Ostrel could not put back a backup. Write to {email} for help.",
     u"Энэ компьютерийн өгөгдөл гэмтсэн байна, магадгүй цахилгаан тасарсны улмаас, Ostrel нөөц хуулбар сэргээж чадсангүй. Тусламж авахын тулд {email} хаягаар бичнэ үү."},
    {u"The data on this computer was damaged, probably by a power cut, and there was no backup to put back, so Ostrel started empty. The damaged data is kept in the backups folder. Write to {email} for help.",
     u"Энэ компьютерийн өгөгдөл гэмтсэн байсан, магадгүй цахилгаан тасарсны улмаас, сэргээх нөөц хуулбар байгаагүй тул Ostrel хоосноор эхэллээ. Гэмтсэн өгөгдлийг нөөцийн хавтаст хадгалсан. Тусламж авахын тулд {email} хаягаар бичнэ үү."},
    {u"The data on this computer was damaged, probably by a power cut. Ostrel put back the backup from {time}. Orders, payments and changes made after that are missing. The damaged data is kept in the backups folder.",
     u"Энэ компьютерийн өгөгдөл гэмтсэн байсан, магадгүй цахилгаан тасарсны улмаас. Ostrel {time}-ийн нөөц хуулбарыг сэргээлээ. Түүнээс хойшхи захиалга, төлбөр, өөрчлөлт алга болсон. Гэмтсэн өгөгдлийг нөөцийн хавтаст хадгалсан."},
    {u"The data on this computer was damaged, probably by a power cut. Ostrel kept everything that could still be read and started with it. The damaged data is kept in the backups folder.",
     u"Энэ компьютерийн өгөгдөл гэмтсэн байсан, магадгүй цахилгаан тасарсны улмаас. Ostrel уншиж болох бүх өгөгдлийг хадгалж, түүгээрээ эхэллээ. Гэмтсэн өгөгдлийг нөөцийн хавтаст хадгалсан."},
    {u"Orders: {kept} from the damaged data, {restored} from the backup, {lost} lost", u"Захиалга: гэмтсэн өгөгдлөөс {kept}, нөөцөөс {restored}, {lost} алдсан"},
    {u"Dishes ordered: {kept} from the damaged data, {restored} from the backup, {lost} lost", u"Захиалсан хоол: гэмтсэн өгөгдлөөс {kept}, нөөцөөс {restored}, {lost} алдсан"},
    {u"Payments: {kept} from the damaged data, {restored} from the backup, {lost} lost", u"Төлбөр: гэмтсэн өгөгдлөөс {kept}, нөөцөөс {restored}, {lost} алдсан"},
    {u"Visits: {kept} from the damaged data, {restored} from the backup, {lost} lost", u"Үйлчилгээ: гэмтсэн өгөгдлөөс {kept}, нөөцөөс {restored}, {lost} алдсан"},
    {u"Records of “{table}”: {kept} from the damaged data, {restored} from the backup, {lost} lost", u"«{table}»-ын бичлэг: гэмтсэн өгөгдлөөс {kept}, нөөцөөс {restored}, {lost} алдсан"},
    {u"The backup used is from {time}.", u"Ашигласан нөөц нь {time}-ийнх."},
    {u"Recent changes could not be read", u"Сүүлийн өөрчлөлтийг уншиж чадсангүй"},
    {u"Ostrel stopped without closing properly, and {frames} pages of its most recent changes could not be read back, so the last orders or payments may be missing. A copy is kept in the backups folder.",
     u"Ostrel зөв хаагдаагүй тул сүүлийн өөрчлөлтийн {frames} хуудсыг дахин уншиж чадсангүй. Сүүлийн захиалга эсвэл төлбөр дутуу байж магадгүй. Хуулбарыг нөөцийн хавтсанд хадгалсан."},
    {u"PIN pad", u"ПИН товчлуур"},
    {u"Wrong PIN", u"ПИН буруу байна"},
    {u"Too many wrong PINs. Try again in {seconds} s.",
     u"Хэт олон удаа буруу ПИН оруулсан. {seconds} с-ийн дараа дахин оролдоно уу."},
    {u"Enter your staff PIN", u"Ажилтны ПИН-ээ оруулна уу"},
    {u"Set up your restaurant", u"Рестораноо тохируулах"},
    {u"Restaurant", u"Ресторан"},
    {u"Restaurant name", u"Рестораны нэр"},
    {u"Number of tables", u"Ширээний тоо"},
    {u"You can rename, add or remove tables later", u"Ширээг дараа нь нэрийг нь өөрчлөх, нэмэх, хасах боломжтой"},
    {u"Enter 1–200", u"1–200 оруулна уу"},
    {u"Currency", u"Валют"},
    {u"Prices look like {example}", u"Үнэ ингэж харагдана: {example}"},
    {u"No tax or service charge is added to menu prices, so enter the final price guests pay, with any tax included. Tax receipts come from your own till or fiscal device.",
     u"Цэсний үнэд татвар, үйлчилгээний хураамж нэмэгдэхгүй тул зочдын төлөх эцсийн үнийг татвартай нь оруулна уу. Татварын баримтыг өөрийн касс эсвэл фискал төхөөрөмжөөс гаргана."},
    {u"Menu languages", u"Цэсний хэлүүд"},
    {u"Add a sample menu", u"Жишээ цэс нэмэх"},
    {u"A sample menu of 24 Mongolian dishes with photos, to try things out. Edit or delete them later. Leave it off if your guests should not see them.",
     u"Туршиж үзэхэд зориулсан, зурагтай 24 монгол хоолны жишээ цэс. Дараа нь засах эсвэл устгах боломжтой. Зочид тань харах ёсгүй бол унтраалттай үлдээнэ үү."},
    {u"Owner account", u"Эзэмшигчийн бүртгэл"},
    {u"Your name", u"Таны нэр"},
    {u"PIN (4–6 digits)", u"ПИН (4–6 орон)"},
    {u"Use 4–6 digits", u"4–6 оронтой тоо ашиглана уу"},
    {u"Repeat PIN", u"ПИН-ээ давтах"},
    {u"PINs do not match", u"ПИН таарахгүй байна"},
    {u"Finish setup", u"Тохиргоог дуусгах"},
    {u"Tables", u"Ширээ"},
    {u"Social", u"Харилцаа"},
    {u"Menu", u"Цэс"},
    {u"Reports", u"Тайлан"},
    {u"Settings", u"Тохиргоо"},
    {u"Service", u"Үйлчилгээ"},
    {u"Manage", u"Удирдлага"},
    {u"Collapse menu", u"Цэсийг хураах"},
    {u"Expand menu", u"Цэсийг дэлгэх"},
    {u"Ordering paused", u"Захиалга түр зогссон"},
    {u"Full screen", u"Бүтэн дэлгэц"},
    {u"Exit full screen", u"Бүтэн дэлгэцээс гарах"},
    {u"Lock", u"Түгжих"},
    {u"Open", u"Нээх"},
    {u"Gift order — table {table}", u"Бэлгийн захиалга — ширээ {table}"},
    {u"New order — table {table}", u"Шинэ захиалга — ширээ {table}"},
    {u"Table {table}: {request}", u"Ширээ {table}: {request}"},
    {u"Message reported — table {table}", u"Мессежийг мэдээлсэн — ширээ {table}"},
    {u"Message from table {table}: {text}", u"Ширээ {table}-ийн мессеж: {text}"},
    {u"Printer {printer} did not print — table {table}", u"Принтер {printer} хэвлэсэнгүй — ширээ {table}"},
    {u"Another program is using the ports Ostrel needs ({ports}). It is probably another copy of Ostrel or another web server: close it, then try again.",
     u"Ostrel-д хэрэгтэй портуудыг ({ports}) өөр програм ашиглаж байна. Энэ нь Ostrel-ийн өөр хуулбар эсвэл өөр вэб сервер байж магадгүй: түүнийг хаагаад дахин оролдоно уу."},
};

} // namespace

// The five recovery-count rows share one pattern: {kept} comes from the damaged data, {restored}
// from the backup, and {lost} from neither. With 10, 3 and 1 the order row reads "Orders: 10 from
// the damaged data, 3 from the backup, 1 lost", and the Mongolian keeps the same order of numbers.
// A change to the pattern should be made in all five rows so their lines still compare. The last
// of them wraps {table} in “ ” in English and in « » in Mongolian.
TextRows mongolianRootTexts()
{
    // Some numbers in these rows are fixed text rather than placeholders: the 1–200 table range,
    // the 4–6 digit PIN and the 24 dishes of the sample menu. If one of them changes, both strings
    // of its row need the new number. This table writes PIN in Cyrillic as "ПИН" throughout, so a
    // new row here should use that form.
    return kMongolianRoot;
}

} // namespace ostrel
