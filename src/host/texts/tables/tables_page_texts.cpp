// The translations of the tables page.
#include "host/texts/tables/foreign_texts.h"

namespace ostrel {

namespace {

// The seven lists below hold the same English texts in the same order, so a changed or added
// English text has to be changed in each of them. The English side becomes the hash key in
// buildTextTable(), where one differing space or full stop makes another key. Names in braces stay
// untranslated because values are given by name. The Korean address text writes ({old} → {now}) in
// brackets, so no particle has to agree with the sound of an inserted value.
constexpr TextPair kKoreanTablesPageTexts[] = {
    {u"Needs you", u"확인 필요"},
    {u"Map", u"배치도"},
    {u"Grid", u"목록"},
    {u"Edit floor plan", u"배치도 편집"},
    {u"Hide panel", u"패널 숨기기"},
    {u"Show panel", u"패널 보기"},
    {u"Needs attention", u"확인 필요"},
    {u"Nothing needs attention right now.", u"지금 확인할 일이 없습니다."},
    {u"Every floor is listed.", u"모든 층의 테이블입니다."},
    {u"No tables yet. Add them in Settings.", u"아직 테이블이 없습니다. 설정에서 추가하세요."},
    {u"With table {table}", u"{table}번 테이블과 합침"},
    {u"Guests can't open the menu: this computer's address changed from {old} to {now}. Fix it in {where}.",
     u"손님이 메뉴를 열 수 없습니다: 이 컴퓨터의 주소가 바뀌었습니다({old} → {now}). {where}에서 고치세요."},
    {u"QR codes", u"QR 코드"},
};

// "Needs you" and "Needs attention" share one Korean text but differ here; either works, because
// each English text is its own key. から and に can follow a placeholder directly, since their form
// does not depend on the value.
constexpr TextPair kJapaneseTablesPageTexts[] = {
    {u"Needs you", u"対応が必要"},
    {u"Map", u"フロア図"},
    {u"Grid", u"一覧"},
    {u"Edit floor plan", u"フロア図を編集"},
    {u"Hide panel", u"パネルを隠す"},
    {u"Show panel", u"パネルを表示"},
    {u"Needs attention", u"対応待ち"},
    {u"Nothing needs attention right now.", u"今、対応が必要なものはありません。"},
    {u"Every floor is listed.", u"すべてのフロアを表示しています。"},
    {u"No tables yet. Add them in Settings.", u"テーブルがまだありません。設定で追加してください。"},
    {u"With table {table}", u"テーブル{table}と結合"},
    {u"Guests can't open the menu: this computer's address changed from {old} to {now}. Fix it in {where}.",
     u"お客様がメニューを開けません。このコンピューターのアドレスが{old}から{now}に変わりました。{where}で修正してください。"},
    {u"QR codes", u"QRコード"},
};

// {table} stands inside its sentence, between 与 and 号桌, so the value has to go in at its place and
// cannot simply be appended.
constexpr TextPair kChineseTablesPageTexts[] = {
    {u"Needs you", u"需要处理"},
    {u"Map", u"平面图"},
    {u"Grid", u"列表"},
    {u"Edit floor plan", u"编辑平面图"},
    {u"Hide panel", u"隐藏面板"},
    {u"Show panel", u"显示面板"},
    {u"Needs attention", u"待处理"},
    {u"Nothing needs attention right now.", u"目前没有需要处理的事项。"},
    {u"Every floor is listed.", u"已列出所有楼层。"},
    {u"No tables yet. Add them in Settings.", u"还没有餐桌。请在设置中添加。"},
    {u"With table {table}", u"与{table}号桌合并"},
    {u"Guests can't open the menu: this computer's address changed from {old} to {now}. Fix it in {where}.",
     u"客人无法打开菜单：这台电脑的地址已从 {old} 变为 {now}。请在{where}中修改。"},
    {u"QR codes", u"二维码"},
};

// The word разделе takes the case ending before {where}, so the inserted name can stay in its
// basic form. The table number likewise follows an already inflected noun.
constexpr TextPair kRussianTablesPageTexts[] = {
    {u"Needs you", u"Нужна помощь"},
    {u"Map", u"Схема"},
    {u"Grid", u"Плитки"},
    {u"Edit floor plan", u"Изменить схему зала"},
    {u"Hide panel", u"Скрыть панель"},
    {u"Show panel", u"Показать панель"},
    {u"Needs attention", u"Требует внимания"},
    {u"Nothing needs attention right now.", u"Сейчас ничего не требует внимания."},
    {u"Every floor is listed.", u"Показаны все этажи."},
    {u"No tables yet. Add them in Settings.", u"Столов пока нет. Добавьте их в настройках."},
    {u"With table {table}", u"Со столом {table}"},
    {u"Guests can't open the menu: this computer's address changed from {old} to {now}. Fix it in {where}.",
     u"Гости не могут открыть меню: адрес этого компьютера изменился с {old} на {now}. Исправьте это в разделе {where}."},
    {u"QR codes", u"QR-коды"},
};

// These texts address staff with the formal Sie, and the verb forms agree with it, so a new row
// should keep that form.
constexpr TextPair kGermanTablesPageTexts[] = {
    {u"Needs you", u"Wartet auf Sie"},
    {u"Map", u"Plan"},
    {u"Grid", u"Kacheln"},
    {u"Edit floor plan", u"Raumplan bearbeiten"},
    {u"Hide panel", u"Leiste ausblenden"},
    {u"Show panel", u"Leiste einblenden"},
    {u"Needs attention", u"Aufmerksamkeit erforderlich"},
    {u"Nothing needs attention right now.", u"Gerade braucht nichts Aufmerksamkeit."},
    {u"Every floor is listed.", u"Alle Etagen sind aufgeführt."},
    {u"No tables yet. Add them in Settings.", u"Noch keine Tische. Fügen Sie sie in den Einstellungen hinzu."},
    {u"With table {table}", u"Mit Tisch {table}"},
    {u"Guests can't open the menu: this computer's address changed from {old} to {now}. Fix it in {where}.",
     u"Gäste können die Speisekarte nicht öffnen: Die Adresse dieses Computers hat sich von {old} zu {now} geändert. Beheben Sie das unter {where}."},
    {u"QR codes", u"QR-Codes"},
};

// These texts address staff informally, as in Corrígelo. The ending of Añádelas agrees with the
// feminine mesas, so another noun for tables would change the verb too.
constexpr TextPair kSpanishTablesPageTexts[] = {
    {u"Needs you", u"Te necesita"},
    {u"Map", u"Plano"},
    {u"Grid", u"Cuadrícula"},
    {u"Edit floor plan", u"Editar plano"},
    {u"Hide panel", u"Ocultar panel"},
    {u"Show panel", u"Mostrar panel"},
    {u"Needs attention", u"Requiere atención"},
    {u"Nothing needs attention right now.", u"Ahora no hay nada que atender."},
    {u"Every floor is listed.", u"Se muestran todas las plantas."},
    {u"No tables yet. Add them in Settings.", u"Aún no hay mesas. Añádelas en Ajustes."},
    {u"With table {table}", u"Con la mesa {table}"},
    {u"Guests can't open the menu: this computer's address changed from {old} to {now}. Fix it in {where}.",
     u"Los clientes no pueden abrir el menú: la dirección de este ordenador cambió de {old} a {now}. Corrígelo en {where}."},
    {u"QR codes", u"Códigos QR"},
};

// Aggiungili stands for the masculine plural tavoli, though the sentence before it has only the
// singular; it has to follow if the noun changes.
constexpr TextPair kItalianTablesPageTexts[] = {
    {u"Needs you", u"Ti cerca"},
    {u"Map", u"Pianta"},
    {u"Grid", u"Griglia"},
    {u"Edit floor plan", u"Modifica pianta"},
    {u"Hide panel", u"Nascondi pannello"},
    {u"Show panel", u"Mostra pannello"},
    {u"Needs attention", u"Richiede attenzione"},
    {u"Nothing needs attention right now.", u"Al momento nulla richiede attenzione."},
    {u"Every floor is listed.", u"Sono elencati tutti i piani."},
    {u"No tables yet. Add them in Settings.", u"Ancora nessun tavolo. Aggiungili nelle Impostazioni."},
    {u"With table {table}", u"Con il tavolo {table}"},
    {u"Guests can't open the menu: this computer's address changed from {old} to {now}. Fix it in {where}.",
     u"Gli ospiti non riescono ad aprire il menu: l'indirizzo di questo computer è cambiato da {old} a {now}. Correggilo in {where}."},
    {u"QR codes", u"Codici QR"},
};

} // namespace

// The array converts to a span that takes its length from the array type, so a new row needs no
// count kept elsewhere. Nothing is copied: the span stays valid for the whole run because the
// array and its literals have static storage. The six functions after this one work the same way.
TextRows koreanTablesTexts()
{
    return kKoreanTablesPageTexts;
}

TextRows japaneseTablesTexts()
{
    return kJapaneseTablesPageTexts;
}

TextRows chineseTablesTexts()
{
    return kChineseTablesPageTexts;
}

TextRows russianTablesTexts()
{
    return kRussianTablesPageTexts;
}

TextRows germanTablesTexts()
{
    return kGermanTablesPageTexts;
}

TextRows spanishTablesTexts()
{
    return kSpanishTablesPageTexts;
}

TextRows italianTablesTexts()
{
    return kItalianTablesPageTexts;
}

} // namespace ostrel
