#include "host/ui/texts/tables/foreign_texts.h"

namespace ostrel {

namespace {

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
    // Printed tickets
    {u"BILL", u"СЧЁТ"},
    {u"TOTAL", u"ИТОГО"},
    {u"TEST PRINT", u"ПРОБНАЯ ПЕЧАТЬ"},
};

} // namespace

TextRows russianTexts()
{
    return kRows;
}

} // namespace ostrel
