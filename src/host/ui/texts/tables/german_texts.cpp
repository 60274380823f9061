#include "host/ui/texts/tables/foreign_texts.h"

namespace ostrel {

namespace {

constexpr TextPair kRows[] = {
    // Shell and tables
    {u"Ground floor", u"Erdgeschoss"},
    {u"Orders", u"Bestellungen"},
    {u"{table} · {n, plural, one{# seat} other{# seats}}",
     u"{table} · {n, plural, one{# Platz} other{# Plätze}}"},
    {u"{n} of {total} tables in use · {guests, plural, one{# guest} other{# guests}}",
     u"{n} von {total} Tischen belegt · {guests, plural, one{# Gast} other{# Gäste}}"},
    // Orders
    {u"{n, plural, one{# dish} other{# dishes}}", u"{n, plural, one{# Gericht} other{# Gerichte}}"},
    // Menu
    {u"Move or delete the items in this category first",
     u"Verschieben oder löschen Sie zuerst die Gerichte dieser Kategorie"},
    {u"This category no longer exists", u"Diese Kategorie gibt es nicht mehr"},
    {u"This dish no longer exists", u"Dieses Gericht gibt es nicht mehr"},
    {u"This option group no longer exists", u"Diese Optionsgruppe gibt es nicht mehr"},
    {u"This is not an Ostrel menu file", u"Das ist keine Ostrel-Menüdatei"},
    {u"This menu file is too large", u"Diese Menüdatei ist zu groß"},
    {u"A photo in this menu file is damaged", u"Ein Foto in dieser Menüdatei ist beschädigt"},
    // Updates and help
    {u"{site} did not provide the update (HTTP {status}). Try again later, or write to {email}.",
     u"{site} hat das Update nicht bereitgestellt (HTTP {status}). Versuchen Sie es später erneut oder schreiben Sie an {email}."},
    {u"Couldn't reach {site}. Check this computer's internet connection.",
     u"{site} ist nicht erreichbar. Prüfen Sie die Internetverbindung dieses Computers."},
    {u"Errors the program ran into. If something goes wrong, copy this and send it to {email}.",
     u"Fehler, auf die das Programm gestoßen ist. Wenn etwas schiefgeht, kopieren Sie diesen Text und senden Sie ihn an {email}."},
    // Printed tickets
    {u"BILL", u"RECHNUNG"},
    {u"TOTAL", u"GESAMT"},
    {u"TEST PRINT", u"TESTDRUCK"},
};

} // namespace

TextRows germanTexts()
{
    return kRows;
}

} // namespace ostrel
