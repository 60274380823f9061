/*
 * Provides the Spanish side of the interface, error and ticket texts as a constant table, with
 * spanishTexts() as its exit. Each row stands alone and carries both languages, so rows don't
 * depend on their neighbours, and the headings inside the table only help a reader find a place.
 * Texts with values are ICU message templates that stay unfilled here. Since the English half ties
 * a translation to its message, editing the English in one place alone would part the two, while
 * the Spanish half can be reworded freely as long as its placeholders stay.
 */
#include "host/ui/texts/tables/foreign_texts.h"

namespace ostrel {

namespace {

// Counted nouns need two forms here: n=1 gives "1 asiento", while 0 and 4 give "0 asientos" and "4
// asientos", since zero counts as "other" in Spanish. The usage line has a plural block for the
// guests alone, so n=1, total=12, guests=1 reads "1 de 12 mesas ocupadas · 1 comensal"; mesas goes
// with the total. Labels with the number after a colon, such as Comensales: {n}, keep a fixed
// plural. Some halves are equal in both languages, as with TOTAL and QR; those rows are complete,
// not waiting for a translation.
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
    {u"Check the min / max numbers", u"Revise los números mínimo y máximo"},
    {u"Decimals must be from 0 to 4", u"Los decimales deben estar entre 0 y 4"},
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
    // Tables and floors
    {u"This table no longer exists", u"Esta mesa ya no existe"},
    {u"That table no longer exists", u"Esa mesa ya no existe"},
    {u"The other table must be free", u"La otra mesa debe estar libre"},
    {u"There are no guests at this table", u"No hay clientes en esta mesa"},
    {u"This table is not joined to another", u"Esta mesa no está unida a otra"},
    {u"Separate the joined tables first", u"Primero separe las mesas unidas"},
    {u"Close the open visit on this table first", u"Primero cierre la visita abierta de esta mesa"},
    {u"This visit no longer exists", u"Esta visita ya no existe"},
    {u"This table is already closed", u"Esta mesa ya está cerrada"},
    {u"Enter a name for the floor", u"Introduzca un nombre para la planta"},
    {u"A restaurant needs at least one floor", u"Un restaurante necesita al menos una planta"},
    {u"This floor still has tables", u"Esta planta todavía tiene mesas"},
    {u"This floor no longer exists", u"Esta planta ya no existe"},
    // Orders
    {u"This order no longer exists", u"Este pedido ya no existe"},
    {u"This dish is no longer on the order", u"Este plato ya no está en el pedido"},
    {u"Not enough portions left of this dish", u"No quedan suficientes raciones de este plato"},
    // Menu
    {u"A sale needs a discount", u"Una oferta necesita un descuento"},
    // Bill and payments
    {u"Invalid payment", u"Pago no válido"},
    {u"The payment is more than what is left to pay", u"El pago supera el importe pendiente"},
    {u"That payment no longer exists", u"Ese pago ya no existe"},
    {u"This payment is too old to cancel", u"Este pago es demasiado antiguo para cancelarlo"},
    {u"Only an owner or a manager can cancel a payment",
     u"Solo un propietario o un gerente puede cancelar un pago"},
    {u"Enter a reason", u"Introduzca un motivo"},
    {u"Invalid discount", u"Descuento no válido"},
    {u"Enter a reason for the discount", u"Introduzca un motivo para el descuento"},
    {u"Only an owner or a manager can change a discount",
     u"Solo un propietario o un gerente puede cambiar un descuento"},
    // Staff
    {u"Only an owner or a manager can change staff",
     u"Solo un propietario o un gerente puede modificar el personal"},
    {u"Only an owner can do this", u"Solo un propietario puede hacerlo"},
    {u"Keep at least one active owner", u"Debe quedar al menos un propietario activo"},
    {u"PIN must be 4–6 digits", u"El PIN debe tener de 4 a 6 dígitos"},
    {u"Choose a different PIN", u"Elija otro PIN"},
    // Backups and full copies
    {u"The backup could not be saved: {reason}.", u"No se pudo guardar la copia de seguridad: {reason}."},
    {u"The disk is almost full, so no backup was made. Free some space on this computer.",
     u"El disco está casi lleno, por lo que no se ha realizado la copia de seguridad. Libere espacio en este ordenador."},
    {u"This backup is damaged and can't be put back.",
     u"Esta copia de seguridad está dañada y no se puede restaurar."},
    {u"This is not an Ostrel full copy", u"Esto no es una copia completa de Ostrel"},
    // Social
    {u"Write a message", u"Escriba un mensaje"},
    {u"Nobody is at this table now", u"Ahora no hay nadie en esta mesa"},
    {u"The everyone room is turned off", u"La sala para todos está desactivada"},
    {u"This data was saved by a newer version of Ostrel (data version {version}). Install that version again to open it.",
     u"Estos datos se guardaron con una versión más reciente de Ostrel (versión de datos {version}). Vuelva a instalar esa versión para abrirlos."},
    // Printed tickets
    {u"BILL", u"CUENTA"},
    {u"TOTAL", u"TOTAL"},
    {u"TEST PRINT", u"IMPRESIÓN DE PRUEBA"},
    // Songs and trivia.
    {u"Add some questions first", u"Primero añada algunas preguntas"},
    {u"That song is not in the list any more", u"Esa canción ya no está en la lista"},
    // Printing
    {u"Nothing to print", u"No hay nada que imprimir"},
    {u"No printer is set up for bills", u"No hay ninguna impresora configurada para cuentas"},
    {u"No printer is set up", u"No hay ninguna impresora configurada"},
    {u"No kitchen printer is set up", u"No hay ninguna impresora de cocina configurada"},
    {u"None of the printers makes these items", u"Ninguna impresora prepara estos platos"},
    {u"The printer did not answer. Check that it is switched on and on the same network.", u"La impresora no respondió. Compruebe que esté encendida y en la misma red."},
    // Printed tickets, more
    {u"TABLE {table}", u"MESA {table}"},
    {u"REPRINT", u"REIMPRESIÓN"},
    {u"Gift from table {table}", u"Regalo de la mesa {table}"},
    {u"Entered by staff", u"Introducido por el personal"},
    {u"CHANGED", u"CAMBIO"},
    {u"VOID", u"ANULADO"},
    {u"Note: {note}", u"Nota: {note}"},
    {u"Table {table}", u"Mesa {table}"},
    {u"Guests: {n}", u"Comensales: {n}"},
    {u"Items", u"Consumo"},
    {u"Discount", u"Descuento"},
    {u"Tip", u"Propina"},
    {u"Paid", u"Pagado"},
    {u"To pay", u"Por pagar"},
    {u"Thank you!", u"¡Gracias!"},
    {u"Pre-bill. Not a tax receipt.", u"Precuenta. No es un comprobante fiscal."},
    {u"This is not an e-barimt receipt.", u"Esto no es un recibo e-barimt."},
    {u"Address", u"Dirección"},
    {u"Paper", u"Papel"},
    {u"Kitchen and bar tickets", u"Comandas de cocina y bar"},
    {u"Bills", u"Cuentas"},
    {u"This printer works.", u"Esta impresora funciona."},
    {u"DAY SUMMARY", u"RESUMEN DEL DÍA"},
    {u"For your own records. Not a fiscal report.", u"Para sus propios registros. No es un informe fiscal."},
    {u"Printed {time}", u"Impreso {time}"},
    {u"Sales", u"Ventas"},
    {u"Tables served", u"Mesas atendidas"},
    {u"Guests", u"Comensales"},
    {u"Average per table", u"Promedio por mesa"},
    {u"PAYMENTS", u"PAGOS"},
    {u"Cash", u"Efectivo"},
    {u"Card", u"Tarjeta"},
    {u"QR", u"QR"},
    {u"Paid in total", u"Total pagado"},
    {u"Discounts", u"Descuentos"},
    {u"Free dishes", u"Platos gratis"},
    {u"Tips", u"Propinas"},
    {u"Cancelled dishes", u"Platos anulados"},
    {u"Guest rating", u"Valoración de clientes"},
    {u"Tables still open: {n}", u"Mesas aún abiertas: {n}"},
    {u"BEST SELLERS", u"MÁS VENDIDOS"},
    {u"1. Join the Wi-Fi", u"1. Conéctese al Wi-Fi"},
    {u"1. Join our Wi-Fi (see the Wi-Fi sign)", u"1. Conéctese a nuestro Wi-Fi (vea el cartel de Wi-Fi)"},
    {u"2. Open the menu", u"2. Abra el menú"},
    {u"2. Scan the QR code on your table to open the menu", u"2. Escanee el código QR de su mesa para abrir el menú"},
    {u"Scan with your phone camera", u"Escanee con la cámara del móvil"},
    {u"Password: {password}", u"Contraseña: {password}"},
};

} // namespace

// Returns the complete table whatever the caller needs from it, with no argument and no failure
// case. Near-equal English texts stay separate rows because their Spanish differs: This table
// gives Esta mesa and That table gives Esa mesa, Discount gives Descuento and Discounts gives
// Descuentos. A caller that matches English texts loosely, by ignoring case for example, would mix
// up MESA {table} and Mesa {table}.
TextRows spanishTexts()
{
    // No copy of the texts has to be kept by hand for the caller: the rows and their string
    // literals both have static storage, so they exist before this call and last until the program
    // ends. The row count comes from the array type, which follows the initializer, so an added
    // row is included without any other change in this function. Accented letters and signs such
    // as ¡ and ñ sit in the literals directly and rely on the source being read as UTF-8.
    return kRows;
}

} // namespace ostrel
