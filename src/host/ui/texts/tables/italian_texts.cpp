#include "host/ui/texts/tables/foreign_texts.h"

namespace ostrel {

namespace {

constexpr TextPair kRows[] = {
    // Shell and tables
    {u"Ground floor", u"Piano terra"},
    {u"Orders", u"Ordini"},
    {u"{table} · {n, plural, one{# seat} other{# seats}}",
     u"{table} · {n, plural, one{# posto} other{# posti}}"},
    {u"{n} of {total} tables in use · {guests, plural, one{# guest} other{# guests}}",
     u"{n} di {total} tavoli occupati · {guests, plural, one{# ospite} other{# ospiti}}"},
    // Orders
    {u"{n, plural, one{# dish} other{# dishes}}", u"{n, plural, one{# piatto} other{# piatti}}"},
    // Menu
    {u"Move or delete the items in this category first",
     u"Sposta o elimina prima i piatti di questa categoria"},
    {u"This category no longer exists", u"Questa categoria non esiste più"},
    {u"This dish no longer exists", u"Questo piatto non esiste più"},
    {u"This option group no longer exists", u"Questo gruppo di opzioni non esiste più"},
    {u"This is not an Ostrel menu file", u"Questo non è un file di menu Ostrel"},
    {u"This menu file is too large", u"Questo file di menu è troppo grande"},
    {u"A photo in this menu file is damaged", u"Una foto in questo file di menu è danneggiata"},
    // Updates and help
    {u"{site} did not provide the update (HTTP {status}). Try again later, or write to {email}.",
     u"{site} non ha fornito l'aggiornamento (HTTP {status}). Riprova più tardi o scrivi a {email}."},
    {u"Couldn't reach {site}. Check this computer's internet connection.",
     u"Impossibile raggiungere {site}. Controlla la connessione a internet di questo computer."},
    {u"Errors the program ran into. If something goes wrong, copy this and send it to {email}.",
     u"Errori riscontrati dal programma. Se qualcosa va storto, copia questo testo e invialo a {email}."},
    // Printed tickets
    {u"BILL", u"CONTO"},
    {u"TOTAL", u"TOTALE"},
    {u"TEST PRINT", u"STAMPA DI PROVA"},
};

} // namespace

TextRows italianTexts()
{
    return kRows;
}

} // namespace ostrel
