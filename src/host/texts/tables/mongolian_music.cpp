// Mongolian staff texts of the Social page's Music and Trivia tabs.
#include "host/texts/tables/mongolian_texts.h"

namespace ostrel {

namespace {

// The English side must equal what the caller passes to hs character for character, the middle dot
// and the whole plural block included, because the lookup comes before any filling. The songs and
// "table answered" rows replace the block with a bare {n}, as the Mongolian noun keeps one form
// after a number: n = 1 gives "1 дуу" and n = 5 gives "5 дуу". Such an {n} is written by the
// argument's own toString(), while a "#" inside a block is written by staffLocale().
constexpr TextPair kMongolianMusic[] = {
    {u"House music", u"Байгууллагын хөгжим"},
    {u"Table {table} · 1 vote", u"Ширээ {table} · 1 санал"},
    {u"Table {table} · {votes} votes", u"Ширээ {table} · {votes} санал"},
    {u"Playing on this computer", u"Энэ компьютер дээр тоглож байна"},
    {u"Music player open", u"Хөгжим тоглуулагч нээлттэй"},
    {u"Music player not open", u"Хөгжим тоглуулагч нээгдээгүй"},
    {u"Now playing", u"Одоо тоглож байна"},
    {u"No music yet. Copy music files into the folder, then press Scan again.", u"Хөгжим алга байна. Хөгжмийн файлуудаа хавтас руу хуулаад «Дахин хайх»-ыг дарна уу."},
    {u"{n, plural, one{# song} other{# songs}}", u"{n} дуу"},
    {u"Copied", u"Хуулсан"},
    {u"New music player link?", u"Хөгжим тоглуулагчийн шинэ холбоос үүсгэх үү?"},
    {u"Players with the old link stop working and must open the new one.", u"Хуучин холбоостой тоглуулагчид ажиллахаа болих тул шинийг нээх шаардлагатай."},
    {u"Make new link", u"Шинэ холбоос үүсгэх"},
    {u"Music folder", u"Хөгжмийн хавтас"},
    {u"The folder with your music files", u"Таны хөгжмийн файлууд байгаа хавтас"},
    {u"Nothing playing", u"Юу ч тоглохгүй байна"},
    {u"Game over", u"Тоглоом дууслаа"},
    {u"Question {no} of {total}", u"{total} асуултаас {no}-р асуулт"},
    {u"Answer: {answer}", u"Хариулт: {answer}"},
    {u"{n, plural, one{# table answered} other{# tables answered}}", u"{n} ширээ хариулсан"},
    {u"{points} points", u"{points} оноо"},
    {u"Questions ({n})", u"Асуултууд ({n})"},
    {u"Write the question and at least two answers, one of them right", u"Асуулт болон дор хаяж хоёр хариулт бичиж, нэгийг нь зөв гэж тэмдэглэнэ үү"},
    {u"Only an owner or a manager can change the music settings", u"Хөгжмийн тохиргоог зөвхөн эзэмшигч эсвэл менежер өөрчилнө"},
    {u"Only an owner or a manager can make a new music player link", u"Хөгжим тоглуулагчийн шинэ холбоосыг зөвхөн эзэмшигч эсвэл менежер үүсгэнэ"},
    {u"What plays now and next, and where the music comes from.", u"Одоо болон дараа нь юу тоглох, хөгжим хаанаас ирэх."},
    {u"Skip", u"Алгасах"},
    {u"No songs yet", u"Дуу алга байна"},
    {u"Clear the list", u"Жагсаалтыг цэвэрлэх"},
    {u"Play now", u"Одоо тоглуулах"},
    {u"Played", u"Тоглосон"},
    {u"Music", u"Хөгжим"},
    {u"Guests pick songs from your music on their phones, and the music player plays the most-voted one next.", u"Зочид утсаараа таны хөгжмөөс дуу сонгож, тоглуулагч хамгийн олон санал авсан дууг дараа нь тоглуулна."},
    {u"Where the music plays", u"Хөгжим хаана тоглох"},
    {u"This computer", u"Энэ компьютер"},
    {u"Another device", u"Өөр төхөөрөмж"},
    {u"Open this link on the computer, tablet or TV connected to the speakers, and press Start music there once.", u"Чанга яригчтай холбогдсон компьютер, таблет эсвэл зурагтан дээр энэ холбоосыг нээгээд тэнд «Хөгжим эхлүүлэх»-ийг нэг удаа дарна уу."},
    {u"Open on this computer", u"Энэ компьютер дээр нээх"},
    {u"Copy link", u"Холбоос хуулах"},
    {u"New link", u"Шинэ холбоос"},
    {u"Open folder", u"Хавтас нээх"},
    {u"Scan again", u"Дахин хайх"},
    {u"Change folder", u"Хавтас солих"},
    {u"House music when nobody asked", u"Хэн ч хүсээгүй үед байгууллагын хөгжим"},
    {u"The player picks a random song from the folder.", u"Тоглуулагч хавтаснаас санамсаргүй дуу сонгоно."},
    {u"Playing music in a restaurant usually needs a licence from your country's music rights organisation.", u"Ресторанд хөгжим тоглуулахад ихэвчлэн танай улсын хөгжмийн зохиогчийн эрхийн байгууллагын зөвшөөрөл шаардлагатай."},
    {u"This computer can't play this file. The next song comes.", u"Энэ компьютер энэ файлыг тоглуулж чадахгүй. Дараагийн дуу эхэлнэ."},
    {u"Previous song", u"Өмнөх дуу"},
    {u"Play", u"Тоглуулах"},
    {u"Next song", u"Дараагийн дуу"},
    {u"Sound on", u"Дуу асаах"},
    {u"Sound off", u"Дуу хаах"},
    {u"Trivia", u"Асуулт хариулт"},
    {u"Tables play against each other on their phones. Right and fast answers score most.", u"Ширээнүүд утсаараа хоорондоо өрсөлдөнө. Зөв, хурдан хариулт хамгийн их оноо авна."},
    {u"Start trivia", u"Асуулт хариулт эхлүүлэх"},
    {u"No scores yet", u"Оноо алга байна"},
    {u"Show the answer", u"Хариултыг харуулах"},
    {u"Next question", u"Дараагийн асуулт"},
    {u"Close the game", u"Тоглоомыг хаах"},
    {u"Stop the game", u"Тоглоомыг зогсоох"},
    {u"Trivia questions", u"Асуулт хариултын асуултууд"},
    {u"No questions yet", u"Асуулт алга байна"},
    {u"Add question", u"Асуулт нэмэх"},
    {u"Start", u"Эхлүүлэх"},
    {u"Number of questions", u"Асуултын тоо"},
    {u"Seconds per question", u"Асуулт бүрт секунд"},
    {u"{n} seconds", u"{n} секунд"},
    {u"Prize (optional)", u"Шагнал (заавал биш)"},
    {u"e.g. A free dessert for the winning table", u"ж: Ялсан ширээнд үнэгүй амттан"},
    {u"New question", u"Шинэ асуулт"},
    {u"Edit question", u"Асуулт засах"},
    {u"Question", u"Асуулт"},
    {u"Right answer", u"Зөв хариулт"},
    {u"Answer {n}", u"Хариулт {n}"},
    {u"Tap the circle next to the right answer.", u"Зөв хариултын хажуугийн дугуйг дарна уу."},
};

} // namespace

// Some rows depend on more than their own key. The "No music yet" hint quotes «Дахин хайх», which
// is the translation of "Scan again", so the two must change together. The votes are two separate
// keys, one with the 1 written into the text, so the caller picks between them and not
// pluralCategory. Placeholders may change places, as they are found by name: "Question {no} of
// {total}" with no = 3 and total = 10 reads "10 асуултаас 3-р асуулт".
TextRows mongolianMusicTexts()
{
    // The array has static storage, so its rows stay valid until the program ends, whether the
    // result refers to them or copies them. An array local to this function would not give that
    // guarantee.
    return kMongolianMusic;
}

} // namespace ostrel
