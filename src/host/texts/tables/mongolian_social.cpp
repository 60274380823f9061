// Mongolian staff texts of the Social page and the social service.
#include "host/texts/tables/mongolian_texts.h"

namespace ostrel {

namespace {

// The English text comes first in a row and its translation second. Several rows state rules of
// the social features, such as messages deleted after a day, blocked words shown as *** and
// private chats seen by staff only after a report; if such a rule changes, both columns need new
// wording. "Everyone chat room" and "Everyone room" are separate English texts that share one
// translation, so rename them together. The number takes an ordinal ending and the noun carries
// the case: for table 7, "Chat with table {table}" becomes "7-р ширээтэй чатлах", while the plain
// label "table {table}" becomes "ширээ 7".
constexpr TextPair kMongolianSocial[] = {
    {u"Write a message", u"Мессеж бичнэ үү"},
    {u"Nobody is at this table now", u"Энэ ширээнд одоо хэн ч алга"},
    {u"The everyone room is turned off", u"Бүх ширээний чат унтраалттай байна"},
    {u"Birthdays and other celebrations: a candle, a song, telling every table.", u"Төрсөн өдөр болон бусад баяр: лаа, дуу, бүх ширээнд мэдэгдэх."},
    {u"Blocked words", u"Хориотой үгс"},
    {u"Celebrate", u"Баяр тэмдэглэх"},
    {u"Celebrate a table", u"Ширээнд баяр тэмдэглэх"},
    {u"Celebration requests", u"Баярын хүсэлт"},
    {u"Chat & gifts", u"Чат ба бэлэг"},
    {u"Chat with table {table}", u"{table}-р ширээтэй чатлах"},
    {u"Common swear words are hidden, but no filter catches them all. Add your own here.", u"Түгээмэл хараалын үгсийг нууна, гэхдээ ямар ч шүүлтүүр бүгдийг барьж чадахгүй. Өөрийнхөө үгсийг энд нэмнэ үү."},
    {u"Delete", u"Устгах"},
    {u"Every table with guests can read it. Messages are deleted after a day.", u"Зочинтой бүх ширээ уншиж болно. Мессежүүд нэг хоногийн дараа устна."},
    {u"Everyone chat room", u"Нийтийн чат"},
    {u"Everyone room", u"Нийтийн чат"},
    {u"Gifts are served like any other order: check age before serving alcohol.", u"Бэлгийг бусад захиалгын адил үйлчилнэ: согтууруулах ундаа өгөхийн өмнө насыг шалгана уу."},
    {u"Gifts between tables", u"Ширээ хоорондын бэлэг"},
    {u"Guests and staff", u"Зочид ба ажилтнууд"},
    {u"Guests ask for songs and vote. With music in your music folder, the music player plays them by itself.", u"Зочид дуу хүсч, санал өгнө. Хөгжмийн хавтсанд хөгжим байвал тоглуулагч өөрөө тоглуулна."},
    {u"Guests can message staff", u"Зочид ажилтанд бичиж болно"},
    {u"Guests write to the staff here. The everyone room is open to all tables.", u"Зочид энд ажилтанд бичнэ. Нийтийн чат бүх ширээнд нээлттэй."},
    {u"Keep", u"Үлдээх"},
    {u"Message this table", u"Энэ ширээнд бичих"},
    {u"Messages", u"Мессежүүд"},
    {u"Messages from guests, music and games. Private chats between tables are not shown here.", u"Зочдын мессеж, хөгжим, тоглоом. Ширээ хоорондын хувийн чат энд харагдахгүй."},
    {u"Messages to staff", u"Ажилтанд ирсэн мессеж"},
    {u"No guests right now", u"Одоо зочин алга"},
    {u"No messages", u"Мессеж алга"},
    {u"No messages from guests", u"Зочдоос мессеж алга"},
    {u"Pause a table to stop its chat and gifts.", u"Ширээг түр зогсоож чат, бэлгийг нь зогсооно."},
    {u"Private chat between tables", u"Ширээ хоорондын хувийн чат"},
    {u"Questions, allergies, anything. Staff answer here.", u"Асуулт, харшил, юу ч байсан. Ажилтнууд энд хариулна."},
    {u"Reported messages", u"Гомдол гарсан мессеж"},
    {u"Send", u"Илгээх"},
    {u"Separate with commas. They appear as *** in chat.", u"Таслалаар тусгаарлана уу. Чатад *** гэж харагдана."},
    {u"Show on every table", u"Бүх ширээнд харуулах"},
    {u"Song requests", u"Дууны хүсэлт"},
    {u"Staff see it only when a guest reports a message. It is deleted when the table closes.", u"Зочин мессежийн талаар гомдол гаргасан үед л ажилтан харна. Ширээ хаагдахад устна."},
    {u"Staff: {text}", u"Ажилтан: {text}"},
    {u"Start a game for all tables and follow the scores.", u"Бүх ширээнд тоглоом эхлүүлж, онооны явцыг дагаарай."},
    {u"Table {from} → {to} · {time}", u"Ширээ {from} → {to} · {time}"},
    {u"Table {table} · {nickname}", u"Ширээ {table} · {nickname}"},
    {u"Tables with guests", u"Зочинтой ширээнүүд"},
    {u"The receiving table must accept; it goes on the sender's bill.", u"Хүлээн авах ширээ зөвшөөрөх ёстой; илгээгчийн тооцоонд орно."},
    {u"What guests can do with their phones: messages, chat, gifts, songs and celebrations.", u"Зочид утсаараа юу хийж болох: мессеж, чат, бэлэг, дуу, баяр."},
    {u"Who it is for (optional)", u"Хэнд зориулсан (заавал биш)"},
    {u"Write a reply", u"Хариу бичих"},
    {u"Write to every table", u"Бүх ширээнд бичих"},
    {u"everyone", u"бүгд"},
    {u"table {table}", u"ширээ {table}"},
    {u"Can chat", u"Чатлах боломжтой"},
    {u"Paused", u"Түр зогссон"},
    {u"Only an owner or a manager can change what guests can do", u"Зочдын боломжийг зөвхөн эзэмшигч эсвэл менежер өөрчилнө"},
};

} // namespace

// The array has internal linkage, so other source files reach it through this function.
// mongolianTable() lists it sixth, after the shell, order, menu, bill and other areas. Under the
// override rule in mongolian_texts.h, a text added here also replaces the same English text from
// those five, and gives way to the same text in printing or a later area. Check for a shared short
// word such as "Send" or "Delete" before changing its translation.
TextRows mongolianSocialTexts()
{
    // The array is constexpr at namespace scope: it is ready before any dynamic initialisation and
    // lasts for the whole program, so the rows outlive this call. Moving it into the function as a
    // plain local would end its life at the return.
    return kMongolianSocial;
}

} // namespace ostrel
