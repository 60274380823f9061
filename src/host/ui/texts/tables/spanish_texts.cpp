#include "host/ui/texts/tables/foreign_texts.h"

namespace ostrel {

namespace {

constexpr TextPair kRows[] = {
    // Shell and tables
    {u"Ground floor", u"Planta baja"},
    {u"Orders", u"Pedidos"},
    {u"{table} · {n, plural, one{# seat} other{# seats}}",
     u"{table} · {n, plural, one{# asiento} other{# asientos}}"},
    {u"{n} of {total} tables in use · {guests, plural, one{# guest} other{# guests}}",
     u"{n} de {total} mesas ocupadas · {guests, plural, one{# comensal} other{# comensales}}"},
    // Orders
    {u"{n, plural, one{# dish} other{# dishes}}", u"{n, plural, one{# plato} other{# platos}}"},
    // Menu
    {u"Move or delete the items in this category first",
     u"Primero mueva o elimine los platos de esta categoría"},
    {u"This category no longer exists", u"Esta categoría ya no existe"},
    {u"This dish no longer exists", u"Este plato ya no existe"},
    {u"This option group no longer exists", u"Este grupo de opciones ya no existe"},
    {u"This is not an Ostrel menu file", u"Esto no es un archivo de menú de Ostrel"},
    {u"This menu file is too large", u"Este archivo de menú es demasiado grande"},
    {u"A photo in this menu file is damaged", u"Una foto de este archivo de menú está dañada"},
    // Updates and help
    {u"{site} did not provide the update (HTTP {status}). Try again later, or write to {email}.",
     u"{site} no ha proporcionado la actualización (HTTP {status}). Inténtalo de nuevo más tarde o escribe a {email}."},
    {u"Couldn't reach {site}. Check this computer's internet connection.",
     u"No se pudo conectar con {site}. Comprueba la conexión a internet de este ordenador."},
    {u"Errors the program ran into. If something goes wrong, copy this and send it to {email}.",
     u"Errores que ha encontrado el programa. Si algo falla, copia esto y envíalo a {email}."},
    // Printed tickets
    {u"BILL", u"CUENTA"},
    {u"TOTAL", u"TOTAL"},
    {u"TEST PRINT", u"IMPRESIÓN DE PRUEBA"},
};

} // namespace

TextRows spanishTexts()
{
    return kRows;
}

} // namespace ostrel
