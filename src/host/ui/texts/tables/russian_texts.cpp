/*
 * Pairs English interface and ticket texts with their Russian wording and returns the full set
 * from russianTexts(). The rows are constant data with no state or setup, so the function can be
 * called at any time, from any thread, with the same result. What sets this table apart is its
 * plural handling: counted nouns next to a number need up to four forms, while several labels are
 * phrased so that the noun never has to change. Both ways depend on the number being passed as a
 * value under the placeholder's name, not glued into the text beforehand.
 */
#include "host/ui/texts/tables/foreign_texts.h"

namespace ostrel {

namespace {

// Russian picks the noun form from the last digits of a whole number. For seats, 1 and 21 take
// "one" (21 место), 3 and 22 take "few" (3 места), while 5, 11 and 12 take "many" (11 мест);
// "other" is left for fractions, as in 1,5 места. Dropping "many" would not fail, but ICU would
// fall back to "other" and show 5 места. Where the number follows a colon, as in Гостей: {n} or
// Занято столов: {n} из {total}, the noun stays in the genitive plural and needs no block: Гостей:
// 1 and Гостей: 5 both read well.
constexpr TextPair kRows[] = {
    // Shell and tables
    {u"Ground floor", u"Первый этаж"},
    {u"Orders", u"Заказы"},
    {u"{table} · {n, plural, one{# seat} other{# seats}}",
     u"{table} · {n, plural, one{# место} few{# места} many{# мест} other{# места}}"},
    {u"{n} of {total} tables in use · {guests, plural, one{# guest} other{# guests}}",
     u"Занято столов: {n} из {total} · {guests, plural, one{# гость} few{# гостя} many{# гостей} other{# гостя}}"},
    // Orders
    {u"{n, plural, one{# dish} other{# dishes}}",
     u"{n, plural, one{# блюдо} few{# блюда} many{# блюд} other{# блюд}}"},
    // Menu
    {u"Move or delete the items in this category first",
     u"Сначала перенесите или удалите блюда этой категории"},
    {u"This category no longer exists", u"Этой категории больше нет"},
    {u"This dish no longer exists", u"Этого блюда больше нет"},
    {u"This option group no longer exists", u"Этой группы опций больше нет"},
    {u"Check the min / max numbers", u"Проверьте минимальное и максимальное число"},
    {u"Decimals must be from 0 to 4", u"Знаков после запятой должно быть от 0 до 4"},
    {u"This is not an Ostrel menu file", u"Это не файл меню Ostrel"},
    {u"This menu file is too large", u"Этот файл меню слишком большой"},
    {u"A photo in this menu file is damaged", u"Фото в этом файле меню повреждено"},
    // Updates and help
    {u"{site} did not provide the update (HTTP {status}). Try again later, or write to {email}.",
     u"{site} не отдал обновление (HTTP {status}). Повторите попытку позже или напишите на {email}."},
    {u"Couldn't reach {site}. Check this computer's internet connection.",
     u"Не удалось подключиться к {site}. Проверьте подключение этого компьютера к интернету."},
    {u"Errors the program ran into. If something goes wrong, copy this and send it to {email}.",
     u"Ошибки, возникшие в программе. Если что-то пошло не так, скопируйте этот текст и отправьте его на {email}."},
    // Tables and floors
    {u"This table no longer exists", u"Этого стола больше нет"},
    {u"That table no longer exists", u"Выбранного стола больше нет"},
    {u"The other table must be free", u"Другой стол должен быть свободен"},
    {u"There are no guests at this table", u"За этим столом нет гостей"},
    {u"This table is not joined to another", u"Этот стол не объединён с другим"},
    {u"Separate the joined tables first", u"Сначала разъедините объединённые столы"},
    {u"Close the open visit on this table first", u"Сначала закройте открытое посещение за этим столом"},
    {u"This visit no longer exists", u"Этого посещения больше нет"},
    {u"This table is already closed", u"Этот стол уже закрыт"},
    {u"Enter a name for the floor", u"Введите название этажа"},
    {u"A restaurant needs at least one floor", u"В ресторане должен быть хотя бы один этаж"},
    {u"This floor still has tables", u"На этом этаже ещё есть столы"},
    {u"This floor no longer exists", u"Этого этажа больше нет"},
    // Orders
    {u"This order no longer exists", u"Этого заказа больше нет"},
    {u"This dish is no longer on the order", u"Этого блюда больше нет в заказе"},
    {u"Not enough portions left of this dish", u"Порций этого блюда осталось недостаточно"},
    // Menu
    {u"A sale needs a discount", u"Для акции нужна скидка"},
    // Bill and payments
    {u"Invalid payment", u"Недопустимый платёж"},
    {u"The payment is more than what is left to pay", u"Сумма платежа больше остатка к оплате"},
    {u"That payment no longer exists", u"Этого платежа больше нет"},
    {u"This payment is too old to cancel", u"Этот платёж слишком давний, отменить его нельзя"},
    {u"Only an owner or a manager can cancel a payment",
     u"Отменить платёж может только владелец или менеджер"},
    {u"Enter a reason", u"Укажите причину"},
    {u"Invalid discount", u"Недопустимая скидка"},
    {u"Enter a reason for the discount", u"Укажите причину скидки"},
    {u"Only an owner or a manager can change a discount",
     u"Изменить скидку может только владелец или менеджер"},
    // Staff
    {u"Only an owner or a manager can change staff",
     u"Изменять данные сотрудников может только владелец или менеджер"},
    {u"Only an owner can do this", u"Это может сделать только владелец"},
    {u"Keep at least one active owner", u"Оставьте хотя бы одного активного владельца"},
    {u"PIN must be 4–6 digits", u"PIN-код должен состоять из 4–6 цифр"},
    {u"Choose a different PIN", u"Выберите другой PIN-код"},
    // Backups and full copies
    {u"The backup could not be saved: {reason}.", u"Не удалось сохранить резервную копию: {reason}."},
    {u"The disk is almost full, so no backup was made. Free some space on this computer.",
     u"Диск почти заполнен, поэтому резервная копия не создана. Освободите место на этом компьютере."},
    {u"This backup is damaged and can't be put back.",
     u"Эта резервная копия повреждена, восстановить её нельзя."},
    {u"This is not an Ostrel full copy", u"Это не полная копия Ostrel"},
    // Social
    {u"Write a message", u"Напишите сообщение"},
    {u"Nobody is at this table now", u"Сейчас за этим столом никого нет"},
    {u"The everyone room is turned off", u"Общий чат выключен"},
    {u"This data was saved by a newer version of Ostrel (data version {version}). Install that version again to open it.",
     u"Эти данные сохранены более новой версией Ostrel (версия данных {version}). Установите эту версию снова, чтобы открыть их."},
    // Printed tickets
    {u"BILL", u"СЧЁТ"},
    {u"TOTAL", u"ИТОГО"},
    {u"TEST PRINT", u"ПРОБНАЯ ПЕЧАТЬ"},
    // Songs and trivia.
    {u"Add some questions first", u"Сначала добавьте вопросы"},
    {u"That song is not in the list any more", u"Этой песни больше нет в списке"},
    // Printing
    {u"Nothing to print", u"Нечего печатать"},
    {u"No printer is set up for bills", u"Принтер для счетов не настроен"},
    {u"No printer is set up", u"Принтер не настроен"},
    {u"No kitchen printer is set up", u"Кухонный принтер не настроен"},
    {u"None of the printers makes these items", u"Ни один принтер не печатает эти блюда"},
    {u"The printer did not answer. Check that it is switched on and on the same network.", u"Принтер не ответил. Проверьте, что он включён и подключён к той же сети."},
    // Printed tickets, more
    {u"TABLE {table}", u"СТОЛ {table}"},
    {u"REPRINT", u"ПОВТОРНАЯ ПЕЧАТЬ"},
    {u"Gift from table {table}", u"Подарок от стола {table}"},
    {u"Entered by staff", u"Введено персоналом"},
    {u"CHANGED", u"ИЗМЕНЕНО"},
    {u"VOID", u"ОТМЕНА"},
    {u"Note: {note}", u"Примечание: {note}"},
    {u"Table {table}", u"Стол {table}"},
    {u"Guests: {n}", u"Гостей: {n}"},
    {u"Items", u"Блюда"},
    {u"Discount", u"Скидка"},
    {u"Tip", u"Чаевые"},
    {u"Paid", u"Оплачено"},
    {u"To pay", u"К оплате"},
    {u"Thank you!", u"Спасибо!"},
    {u"Pre-bill. Not a tax receipt.", u"Предварительный счёт. Не является фискальным чеком."},
    {u"This is not an e-barimt receipt.", u"Это не чек e-barimt."},
    {u"Address", u"Адрес"},
    {u"Paper", u"Бумага"},
    {u"Kitchen and bar tickets", u"Заказы для кухни и бара"},
    {u"Bills", u"Счета"},
    {u"This printer works.", u"Принтер работает."},
    {u"DAY SUMMARY", u"ИТОГИ ДНЯ"},
    {u"For your own records. Not a fiscal report.", u"Для внутреннего учёта. Не является фискальным отчётом."},
    {u"Printed {time}", u"Напечатано {time}"},
    {u"Sales", u"Продажи"},
    {u"Tables served", u"Обслужено столов"},
    {u"Guests", u"Гости"},
    {u"Average per table", u"В среднем на стол"},
    {u"PAYMENTS", u"ОПЛАТЫ"},
    {u"Cash", u"Наличные"},
    {u"Card", u"Карта"},
    {u"QR", u"QR"},
    {u"Paid in total", u"Оплачено всего"},
    {u"Discounts", u"Скидки"},
    {u"Free dishes", u"Бесплатные блюда"},
    {u"Tips", u"Чаевые"},
    {u"Cancelled dishes", u"Отменённые блюда"},
    {u"Guest rating", u"Оценка гостей"},
    {u"Tables still open: {n}", u"Открытых столов: {n}"},
    {u"BEST SELLERS", u"ХИТЫ ПРОДАЖ"},
    {u"1. Join the Wi-Fi", u"1. Подключитесь к Wi-Fi"},
    {u"1. Join our Wi-Fi (see the Wi-Fi sign)", u"1. Подключитесь к нашему Wi-Fi (см. табличку Wi-Fi)"},
    {u"2. Open the menu", u"2. Откройте меню"},
    {u"2. Scan the QR code on your table to open the menu", u"2. Отсканируйте QR-код на столе, чтобы открыть меню"},
    {u"Scan with your phone camera", u"Отсканируйте камерой телефона"},
    {u"Password: {password}", u"Пароль: {password}"},
};

} // namespace

// Gives out the templates as they stand, so {site}, {email} or {table} are still to be replaced by
// the caller. Values go in undeclined, and the sentences are built for that: the case is carried
// by a noun in front, as in Подарок от стола {table}, where table 7 gives "Подарок от стола 7".
// When rewording a row, keep a value out of any place where its own ending would have to change.
// Upper case is part of the wording too: TABLE {table} gives СТОЛ and Table {table} gives Стол, so
// the two rows can't be merged.
TextRows russianTexts()
{
    // Returning the array by name is enough, because TextRows is made from it together with its
    // compile-time length. The name kRows is also used by the other language tables; the unnamed
    // namespace keeps each one local, so this line can only mean the Russian rows. The literals
    // are UTF-16 and are written with plain Cyrillic letters, so the source has to be read as
    // UTF-8, or the text would be wrong before it ever gets here.
    return kRows;
}

} // namespace ostrel
