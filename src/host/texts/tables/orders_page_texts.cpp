// The Orders page's texts: order cards, the board and the pause switch, in the seven foreign staff languages.
#include "host/texts/tables/foreign_texts.h"

namespace ostrel {

namespace {

// All seven arrays hold the same 37 English texts in the same order, so a text added, removed or
// reworded in one belongs in the other six, at the same place. The longest row names {from} twice
// because the giving table also pays: a gift from table 4 to table 9 reads "테이블 4의 선물 → 테이블 9에 서빙
// (테이블 4 계산서에 포함)". Swapping {from} and {to} would send the dish to the wrong table.
// "{status}(으)로" writes both forms of the particle, since the right one depends on the last sound
// of the inserted status.
constexpr TextPair kKoreanOrdersPageTexts[] = {
    {u"Whole table", u"테이블 전체"},
    {u"Guest {n}", u"손님 {n}"},
    {u"Reject", u"거절"},
    {u"Accept", u"수락"},
    {u"Mark as {status}", u"{status}(으)로 표시"},
    {u"Change quantity", u"수량 변경"},
    {u"Remove item", u"메뉴 삭제"},
    {u"Make free", u"무료 처리"},
    {u"Charge again", u"다시 청구"},
    {u"Gift from table {from} → serve to table {to} (on table {from}'s bill)", u"테이블 {from}의 선물 → 테이블 {to}에 서빙 (테이블 {from} 계산서에 포함)"},
    {u"Gift from table {from}", u"테이블 {from}의 선물"},
    {u"Rejected: {reason}", u"거절됨: {reason}"},
    {u"Free: {reason}", u"무료: {reason}"},
    {u"Free of charge", u"무료"},
    {u"Only an owner or a manager can make a dish free", u"사장이나 매니저만 메뉴를 무료로 할 수 있습니다"},
    {u"Reject order?", u"주문을 거절할까요?"},
    {u"Reason shown to the guest", u"손님에게 보여 줄 이유"},
    {u"Quantity", u"수량"},
    {u"Remove item?", u"메뉴를 삭제할까요?"},
    {u"Remove", u"삭제"},
    {u"Why is it free?", u"왜 무료인가요?"},
    {u"Reason", u"이유"},
    {u"e.g. long wait, wrong dish", u"예: 오래 기다림, 잘못 나온 메뉴"},
    {u"Print kitchen ticket", u"주방 티켓 인쇄"},
    {u"Change this item", u"이 메뉴 변경"},
    {u"In the kitchen", u"주방에서 조리 중"},
    {u"Ready to serve", u"서빙 준비 완료"},
    {u"Nothing here", u"항목이 없습니다"},
    {u"Ordering paused — tap to resume", u"주문 일시 중지됨 — 눌러서 다시 받기"},
    {u"Pause ordering", u"주문 일시 중지"},
    {u"Pause ordering for all guests?", u"모든 손님의 주문을 일시 중지할까요?"},
    {u"Message for guests (optional)", u"손님에게 보낼 메시지 (선택)"},
    {u"Pause", u"일시 중지"},
    {u"To do", u"할 일"},
    {u"All open tables", u"열린 모든 테이블"},
    {u"Nothing to do right now", u"지금은 할 일이 없습니다"},
    {u"No orders", u"주문이 없습니다"},
};

// Japanese puts the status first, so "Mark as {status}" becomes "{status}にする"; a status reading
// 調理中 gives "調理中にする". Colons, brackets and question marks are the full-width forms, and no space
// surrounds a table number, as in "テーブル4からのギフト". The word for an item is 料理 (dish) in the change
// and remove rows as well as the one on free dishes; keep it the same across them. "Reject" uses
// the polite お断り, which the rejected label and the confirmation question repeat.
constexpr TextPair kJapaneseOrdersPageTexts[] = {
    {u"Whole table", u"テーブル全体"},
    {u"Guest {n}", u"ゲスト {n}"},
    {u"Reject", u"お断り"},
    {u"Accept", u"受付"},
    {u"Mark as {status}", u"{status}にする"},
    {u"Change quantity", u"数量を変更"},
    {u"Remove item", u"料理を削除"},
    {u"Make free", u"無料にする"},
    {u"Charge again", u"再度請求する"},
    {u"Gift from table {from} → serve to table {to} (on table {from}'s bill)", u"テーブル{from}からのギフト → テーブル{to}へ提供（テーブル{from}の会計）"},
    {u"Gift from table {from}", u"テーブル{from}からのギフト"},
    {u"Rejected: {reason}", u"お断り：{reason}"},
    {u"Free: {reason}", u"無料：{reason}"},
    {u"Free of charge", u"無料"},
    {u"Only an owner or a manager can make a dish free", u"料理を無料にできるのはオーナーかマネージャーだけです"},
    {u"Reject order?", u"注文をお断りしますか？"},
    {u"Reason shown to the guest", u"お客様に表示する理由"},
    {u"Quantity", u"数量"},
    {u"Remove item?", u"料理を削除しますか？"},
    {u"Remove", u"削除"},
    {u"Why is it free?", u"無料にする理由は？"},
    {u"Reason", u"理由"},
    {u"e.g. long wait, wrong dish", u"例：長くお待たせした、料理の間違い"},
    {u"Print kitchen ticket", u"キッチン伝票を印刷"},
    {u"Change this item", u"この料理を変更"},
    {u"In the kitchen", u"調理中"},
    {u"Ready to serve", u"提供待ち"},
    {u"Nothing here", u"ここには何もありません"},
    {u"Ordering paused — tap to resume", u"注文停止中 — タップで再開"},
    {u"Pause ordering", u"注文を停止"},
    {u"Pause ordering for all guests?", u"すべてのお客様の注文を停止しますか？"},
    {u"Message for guests (optional)", u"お客様へのメッセージ（任意）"},
    {u"Pause", u"停止"},
    {u"To do", u"対応待ち"},
    {u"All open tables", u"すべての利用中テーブル"},
    {u"Nothing to do right now", u"今は対応することがありません"},
    {u"No orders", u"注文はありません"},
};

// The characters are simplified Chinese. Table numbers stand before their noun with a space on
// each side, so a gift from table 4 to table 9 reads "来自 4 号桌的礼物 → 送到 9 号桌（记在 4 号桌的账单上）". The
// status is text and not a number, and follows "标记为" without a space. An item is 菜品 in the remove,
// change and free rows alike. "All open tables" is worded as tables where people are dining,
// because a literal "open" could be read as vacant.
constexpr TextPair kChineseOrdersPageTexts[] = {
    {u"Whole table", u"整桌"},
    {u"Guest {n}", u"客人 {n}"},
    {u"Reject", u"拒绝"},
    {u"Accept", u"接受"},
    {u"Mark as {status}", u"标记为{status}"},
    {u"Change quantity", u"修改数量"},
    {u"Remove item", u"删除菜品"},
    {u"Make free", u"设为免费"},
    {u"Charge again", u"重新收费"},
    {u"Gift from table {from} → serve to table {to} (on table {from}'s bill)", u"来自 {from} 号桌的礼物 → 送到 {to} 号桌（记在 {from} 号桌的账单上）"},
    {u"Gift from table {from}", u"来自 {from} 号桌的礼物"},
    {u"Rejected: {reason}", u"已拒绝：{reason}"},
    {u"Free: {reason}", u"免费：{reason}"},
    {u"Free of charge", u"免费"},
    {u"Only an owner or a manager can make a dish free", u"只有店主或经理可以将菜品设为免费"},
    {u"Reject order?", u"拒绝此订单？"},
    {u"Reason shown to the guest", u"向客人显示的原因"},
    {u"Quantity", u"数量"},
    {u"Remove item?", u"删除此菜品？"},
    {u"Remove", u"删除"},
    {u"Why is it free?", u"为什么免费？"},
    {u"Reason", u"原因"},
    {u"e.g. long wait, wrong dish", u"例如：等待太久、上错菜"},
    {u"Print kitchen ticket", u"打印厨房单"},
    {u"Change this item", u"修改此菜品"},
    {u"In the kitchen", u"厨房制作中"},
    {u"Ready to serve", u"待上菜"},
    {u"Nothing here", u"这里没有内容"},
    {u"Ordering paused — tap to resume", u"点餐已暂停 — 点击恢复"},
    {u"Pause ordering", u"暂停点餐"},
    {u"Pause ordering for all guests?", u"为所有客人暂停点餐？"},
    {u"Message for guests (optional)", u"给客人的留言（可选）"},
    {u"Pause", u"暂停"},
    {u"To do", u"待处理"},
    {u"All open tables", u"所有用餐中的餐桌"},
    {u"Nothing to do right now", u"现在没有待处理的事"},
    {u"No orders", u"没有订单"},
};

// Russian words change their endings by case, but an inserted value cannot. "Mark as {status}" is
// therefore written "Отметить: {status}", with a colon that lets the status stand in its
// dictionary form. Table numbers follow a noun that already has its case: "от стола 4" for the
// giver and "на стол 9" for the receiver. Keep each placeholder beside its own form of the noun.
// "Pause" and "Pause ordering" both begin with "Приостановить", so the button matches the question
// it answers.
constexpr TextPair kRussianOrdersPageTexts[] = {
    {u"Whole table", u"Весь стол"},
    {u"Guest {n}", u"Гость {n}"},
    {u"Reject", u"Отклонить"},
    {u"Accept", u"Принять"},
    {u"Mark as {status}", u"Отметить: {status}"},
    {u"Change quantity", u"Изменить количество"},
    {u"Remove item", u"Убрать блюдо"},
    {u"Make free", u"Сделать бесплатным"},
    {u"Charge again", u"Снова взимать плату"},
    {u"Gift from table {from} → serve to table {to} (on table {from}'s bill)", u"Подарок от стола {from} → подать на стол {to} (в счёт стола {from})"},
    {u"Gift from table {from}", u"Подарок от стола {from}"},
    {u"Rejected: {reason}", u"Отклонено: {reason}"},
    {u"Free: {reason}", u"Бесплатно: {reason}"},
    {u"Free of charge", u"Бесплатно"},
    {u"Only an owner or a manager can make a dish free", u"Сделать блюдо бесплатным может только владелец или менеджер"},
    {u"Reject order?", u"Отклонить заказ?"},
    {u"Reason shown to the guest", u"Причина, которую увидит гость"},
    {u"Quantity", u"Количество"},
    {u"Remove item?", u"Убрать блюдо?"},
    {u"Remove", u"Убрать"},
    {u"Why is it free?", u"Почему бесплатно?"},
    {u"Reason", u"Причина"},
    {u"e.g. long wait, wrong dish", u"например, долгое ожидание, не то блюдо"},
    {u"Print kitchen ticket", u"Печать кухонного чека"},
    {u"Change this item", u"Изменить блюдо"},
    {u"In the kitchen", u"На кухне"},
    {u"Ready to serve", u"Готово к подаче"},
    {u"Nothing here", u"Здесь пусто"},
    {u"Ordering paused — tap to resume", u"Заказы приостановлены — нажмите, чтобы возобновить"},
    {u"Pause ordering", u"Приостановить заказы"},
    {u"Pause ordering for all guests?", u"Приостановить заказы для всех гостей?"},
    {u"Message for guests (optional)", u"Сообщение для гостей (необязательно)"},
    {u"Pause", u"Приостановить"},
    {u"To do", u"К выполнению"},
    {u"All open tables", u"Все занятые столы"},
    {u"Nothing to do right now", u"Сейчас делать нечего"},
    {u"No orders", u"Заказов нет"},
};

// The German verb closes the phrase, which leaves the status in the middle: "Als {status}
// markieren". "Make free" is the idiom "Aufs Haus" (on the house), while the resulting label and
// the reason line say "Kostenlos"; the action and the state differ on purpose in wording, so one
// cannot be copied over the other. "Remove item" and "Remove item?" are two rows that differ in
// English by the question mark alone, and both are needed, here as in the other languages.
constexpr TextPair kGermanOrdersPageTexts[] = {
    {u"Whole table", u"Ganzer Tisch"},
    {u"Guest {n}", u"Gast {n}"},
    {u"Reject", u"Ablehnen"},
    {u"Accept", u"Annehmen"},
    {u"Mark as {status}", u"Als {status} markieren"},
    {u"Change quantity", u"Menge ändern"},
    {u"Remove item", u"Gericht entfernen"},
    {u"Make free", u"Aufs Haus"},
    {u"Charge again", u"Wieder berechnen"},
    {u"Gift from table {from} → serve to table {to} (on table {from}'s bill)", u"Geschenk von Tisch {from} → an Tisch {to} servieren (auf der Rechnung von Tisch {from})"},
    {u"Gift from table {from}", u"Geschenk von Tisch {from}"},
    {u"Rejected: {reason}", u"Abgelehnt: {reason}"},
    {u"Free: {reason}", u"Kostenlos: {reason}"},
    {u"Free of charge", u"Kostenlos"},
    {u"Only an owner or a manager can make a dish free", u"Nur ein Inhaber oder Manager kann ein Gericht kostenlos machen"},
    {u"Reject order?", u"Bestellung ablehnen?"},
    {u"Reason shown to the guest", u"Grund, den der Gast sieht"},
    {u"Quantity", u"Menge"},
    {u"Remove item?", u"Gericht entfernen?"},
    {u"Remove", u"Entfernen"},
    {u"Why is it free?", u"Warum kostenlos?"},
    {u"Reason", u"Grund"},
    {u"e.g. long wait, wrong dish", u"z. B. lange Wartezeit, falsches Gericht"},
    {u"Print kitchen ticket", u"Küchenbon drucken"},
    {u"Change this item", u"Dieses Gericht ändern"},
    {u"In the kitchen", u"In der Küche"},
    {u"Ready to serve", u"Bereit zum Servieren"},
    {u"Nothing here", u"Hier ist nichts"},
    {u"Ordering paused — tap to resume", u"Bestellungen pausiert — zum Fortsetzen tippen"},
    {u"Pause ordering", u"Bestellungen pausieren"},
    {u"Pause ordering for all guests?", u"Bestellungen für alle Gäste pausieren?"},
    {u"Message for guests (optional)", u"Nachricht an die Gäste (optional)"},
    {u"Pause", u"Pausieren"},
    {u"To do", u"Zu erledigen"},
    {u"All open tables", u"Alle belegten Tische"},
    {u"Nothing to do right now", u"Gerade gibt es nichts zu tun"},
    {u"No orders", u"Keine Bestellungen"},
};

// Questions need the opening mark as well as the closing one, as in "¿Rechazar el pedido?". The
// action "Quitar plato" has no article while its question, "¿Quitar el plato?", has one, so the
// question is more than the action with marks added. A guest is "cliente" throughout, including
// the numbered label: guest 2 reads "Cliente 2". The text on who may make a dish free names the
// same two roles as the English, owner and manager ("encargado").
constexpr TextPair kSpanishOrdersPageTexts[] = {
    {u"Whole table", u"Toda la mesa"},
    {u"Guest {n}", u"Cliente {n}"},
    {u"Reject", u"Rechazar"},
    {u"Accept", u"Aceptar"},
    {u"Mark as {status}", u"Marcar como {status}"},
    {u"Change quantity", u"Cambiar cantidad"},
    {u"Remove item", u"Quitar plato"},
    {u"Make free", u"Hacer gratis"},
    {u"Charge again", u"Volver a cobrar"},
    {u"Gift from table {from} → serve to table {to} (on table {from}'s bill)", u"Regalo de la mesa {from} → servir en la mesa {to} (en la cuenta de la mesa {from})"},
    {u"Gift from table {from}", u"Regalo de la mesa {from}"},
    {u"Rejected: {reason}", u"Rechazado: {reason}"},
    {u"Free: {reason}", u"Gratis: {reason}"},
    {u"Free of charge", u"Gratis"},
    {u"Only an owner or a manager can make a dish free", u"Solo un propietario o un encargado puede hacer gratis un plato"},
    {u"Reject order?", u"¿Rechazar el pedido?"},
    {u"Reason shown to the guest", u"Motivo que verá el cliente"},
    {u"Quantity", u"Cantidad"},
    {u"Remove item?", u"¿Quitar el plato?"},
    {u"Remove", u"Quitar"},
    {u"Why is it free?", u"¿Por qué es gratis?"},
    {u"Reason", u"Motivo"},
    {u"e.g. long wait, wrong dish", u"p. ej. larga espera, plato equivocado"},
    {u"Print kitchen ticket", u"Imprimir comanda de cocina"},
    {u"Change this item", u"Cambiar este plato"},
    {u"In the kitchen", u"En la cocina"},
    {u"Ready to serve", u"Listo para servir"},
    {u"Nothing here", u"No hay nada aquí"},
    {u"Ordering paused — tap to resume", u"Pedidos en pausa — toca para reanudar"},
    {u"Pause ordering", u"Pausar pedidos"},
    {u"Pause ordering for all guests?", u"¿Pausar los pedidos de todos los clientes?"},
    {u"Message for guests (optional)", u"Mensaje para los clientes (opcional)"},
    {u"Pause", u"Pausar"},
    {u"To do", u"Pendientes"},
    {u"All open tables", u"Todas las mesas abiertas"},
    {u"Nothing to do right now", u"No hay nada pendiente ahora"},
    {u"No orders", u"No hay pedidos"},
};

// Buttons use the imperative and questions the infinitive: "Rimuovi piatto" is the action and
// "Rimuovere il piatto?" asks about it. "Pause" is the noun "Pausa", which matches "in pausa" in
// the longer rows. The apostrophes in "Rifiutare l'ordine?" and "all'ospite" need no escape inside
// double quotes. "Dal tavolo {from}" and "al tavolo {to}" differ by one letter at the start, so
// check the placeholder as well as the preposition when editing the gift row.
constexpr TextPair kItalianOrdersPageTexts[] = {
    {u"Whole table", u"Tutto il tavolo"},
    {u"Guest {n}", u"Ospite {n}"},
    {u"Reject", u"Rifiuta"},
    {u"Accept", u"Accetta"},
    {u"Mark as {status}", u"Segna come {status}"},
    {u"Change quantity", u"Cambia quantità"},
    {u"Remove item", u"Rimuovi piatto"},
    {u"Make free", u"Rendi gratuito"},
    {u"Charge again", u"Addebita di nuovo"},
    {u"Gift from table {from} → serve to table {to} (on table {from}'s bill)", u"Regalo dal tavolo {from} → servire al tavolo {to} (sul conto del tavolo {from})"},
    {u"Gift from table {from}", u"Regalo dal tavolo {from}"},
    {u"Rejected: {reason}", u"Rifiutato: {reason}"},
    {u"Free: {reason}", u"Gratuito: {reason}"},
    {u"Free of charge", u"Gratuito"},
    {u"Only an owner or a manager can make a dish free", u"Solo un titolare o un responsabile può rendere gratuito un piatto"},
    {u"Reject order?", u"Rifiutare l'ordine?"},
    {u"Reason shown to the guest", u"Motivo mostrato all'ospite"},
    {u"Quantity", u"Quantità"},
    {u"Remove item?", u"Rimuovere il piatto?"},
    {u"Remove", u"Rimuovi"},
    {u"Why is it free?", u"Perché è gratuito?"},
    {u"Reason", u"Motivo"},
    {u"e.g. long wait, wrong dish", u"es. lunga attesa, piatto sbagliato"},
    {u"Print kitchen ticket", u"Stampa comanda cucina"},
    {u"Change this item", u"Modifica questo piatto"},
    {u"In the kitchen", u"In cucina"},
    {u"Ready to serve", u"Pronti da servire"},
    {u"Nothing here", u"Qui non c'è niente"},
    {u"Ordering paused — tap to resume", u"Ordini in pausa — tocca per riprendere"},
    {u"Pause ordering", u"Metti in pausa gli ordini"},
    {u"Pause ordering for all guests?", u"Mettere in pausa gli ordini per tutti gli ospiti?"},
    {u"Message for guests (optional)", u"Messaggio per gli ospiti (facoltativo)"},
    {u"Pause", u"Pausa"},
    {u"To do", u"Da fare"},
    {u"All open tables", u"Tutti i tavoli aperti"},
    {u"Nothing to do right now", u"Niente da fare al momento"},
    {u"No orders", u"Nessun ordine"},
};

} // namespace

// One accessor for each language, each returning its own array. The arrays look alike and have the
// same type, so returning the wrong one would still compile and show the wrong language on this
// page alone.
TextRows koreanOrdersPageTexts()
{
    // The array lives for the whole program, so the rows remain valid after the return.
    return kKoreanOrdersPageTexts;
}

TextRows japaneseOrdersPageTexts()
{
    return kJapaneseOrdersPageTexts;
}

TextRows chineseOrdersPageTexts()
{
    return kChineseOrdersPageTexts;
}

TextRows russianOrdersPageTexts()
{
    return kRussianOrdersPageTexts;
}

TextRows germanOrdersPageTexts()
{
    return kGermanOrdersPageTexts;
}

TextRows spanishOrdersPageTexts()
{
    return kSpanishOrdersPageTexts;
}

// Another language would need both an array with the same 37 English texts and an accessor like
// this one, since the arrays cannot be named from other source files.
TextRows italianOrdersPageTexts()
{
    return kItalianOrdersPageTexts;
}

} // namespace ostrel
