/*
 * Supplies Italian wordings for part of the host program's texts, covering messages on screen as
 * well as words printed on tickets, bills and table cards. A constant array pairs each with its
 * English text, and italianTexts() returns the whole array at once instead of looking up single
 * rows. foreignTable() combines the result with italianRootTexts() into one table under the code
 * "it". Because the data is constant and the function keeps no state, repeated calls give the same
 * rows.
 */
#include "host/ui/texts/tables/foreign_texts.h"

namespace ostrel {

namespace {

// Each row holds the English text first and the Italian second; swapping them would still compile,
// since both are the same kind of literal. The reader is addressed informally throughout, as in
// "Sposta", "Controlla" and "Inserisci", so a new message should not switch to the formal form.
// Some rows look the same on both sides, such as "QR" and "Password: {password}"; they are
// translations that happen to equal the English. "Guests" is "Ospiti" in the day summary but
// "Coperti: {n}" in the printed label, so one English word may need different Italian words by
// place.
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
    {u"Check the min / max numbers", u"Controlla i numeri minimo e massimo"},
    {u"Decimals must be from 0 to 4", u"I decimali devono essere da 0 a 4"},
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
    // Tables and floors
    {u"This table no longer exists", u"Questo tavolo non esiste più"},
    {u"That table no longer exists", u"Quel tavolo non esiste più"},
    {u"The other table must be free", u"L'altro tavolo deve essere libero"},
    {u"There are no guests at this table", u"Non ci sono ospiti a questo tavolo"},
    {u"This table is not joined to another", u"Questo tavolo non è unito a un altro"},
    {u"Separate the joined tables first", u"Separa prima i tavoli uniti"},
    {u"Close the open visit on this table first", u"Chiudi prima la visita aperta di questo tavolo"},
    {u"This visit no longer exists", u"Questa visita non esiste più"},
    {u"This table is already closed", u"Questo tavolo è già chiuso"},
    {u"Enter a name for the floor", u"Inserisci un nome per il piano"},
    {u"A restaurant needs at least one floor", u"Un ristorante deve avere almeno un piano"},
    {u"This floor still has tables", u"Su questo piano ci sono ancora tavoli"},
    {u"This floor no longer exists", u"Questo piano non esiste più"},
    // Orders
    {u"This order no longer exists", u"Questo ordine non esiste più"},
    {u"This dish is no longer on the order", u"Questo piatto non è più nell'ordine"},
    {u"Not enough portions left of this dish", u"Non sono rimaste abbastanza porzioni di questo piatto"},
    // Menu
    {u"A sale needs a discount", u"Una promozione richiede uno sconto"},
    // Bill and payments
    {u"Invalid payment", u"Pagamento non valido"},
    {u"The payment is more than what is left to pay", u"Il pagamento supera l'importo ancora da pagare"},
    {u"That payment no longer exists", u"Quel pagamento non esiste più"},
    {u"This payment is too old to cancel", u"Questo pagamento è troppo vecchio per essere annullato"},
    {u"Only an owner or a manager can cancel a payment",
     u"Solo un titolare o un manager può annullare un pagamento"},
    {u"Enter a reason", u"Inserisci un motivo"},
    {u"Invalid discount", u"Sconto non valido"},
    {u"Enter a reason for the discount", u"Inserisci un motivo per lo sconto"},
    {u"Only an owner or a manager can change a discount",
     u"Solo un titolare o un manager può modificare uno sconto"},
    // Staff
    {u"Only an owner or a manager can change staff",
     u"Solo un titolare o un manager può modificare il personale"},
    {u"Only an owner can do this", u"Solo un titolare può farlo"},
    {u"Keep at least one active owner", u"Deve restare almeno un titolare attivo"},
    {u"PIN must be 4–6 digits", u"Il PIN deve avere da 4 a 6 cifre"},
    {u"Choose a different PIN", u"Scegli un altro PIN"},
    // Backups and full copies
    {u"The backup could not be saved: {reason}.", u"Impossibile salvare il backup: {reason}."},
    {u"The disk is almost full, so no backup was made. Free some space on this computer.",
     u"Il disco è quasi pieno, quindi il backup non è stato eseguito. Libera spazio su questo computer."},
    {u"This backup is damaged and can't be put back.",
     u"Questo backup è danneggiato e non può essere ripristinato."},
    {u"This is not an Ostrel full copy", u"Questa non è una copia completa di Ostrel"},
    // Social
    {u"Write a message", u"Scrivi un messaggio"},
    {u"Nobody is at this table now", u"Al momento non c'è nessuno a questo tavolo"},
    {u"The everyone room is turned off", u"La stanza per tutti è disattivata"},
    {u"This data was saved by a newer version of Ostrel (data version {version}). Install that version again to open it.",
     u"Questi dati sono stati salvati da una versione più recente di Ostrel (versione dei dati {version}). Reinstalla quella versione per aprirli."},
    // Printed tickets
    {u"BILL", u"CONTO"},
    {u"TOTAL", u"TOTALE"},
    {u"TEST PRINT", u"STAMPA DI PROVA"},
    // Songs and trivia.
    {u"Add some questions first", u"Aggiungi prima alcune domande"},
    {u"That song is not in the list any more", u"Questa canzone non è più nella lista"},
    // Printing
    {u"Nothing to print", u"Niente da stampare"},
    {u"No printer is set up for bills", u"Nessuna stampante impostata per i conti"},
    {u"No printer is set up", u"Nessuna stampante impostata"},
    {u"No kitchen printer is set up", u"Nessuna stampante di cucina impostata"},
    {u"None of the printers makes these items", u"Nessuna stampante prepara questi piatti"},
    {u"The printer did not answer. Check that it is switched on and on the same network.", u"La stampante non ha risposto. Controlla che sia accesa e sulla stessa rete."},
    // Printed tickets, more
    {u"TABLE {table}", u"TAVOLO {table}"},
    {u"REPRINT", u"RISTAMPA"},
    {u"Gift from table {table}", u"Regalo dal tavolo {table}"},
    {u"Entered by staff", u"Inserito dal personale"},
    {u"CHANGED", u"MODIFICA"},
    {u"VOID", u"ANNULLATO"},
    {u"Note: {note}", u"Nota: {note}"},
    {u"Table {table}", u"Tavolo {table}"},
    {u"Guests: {n}", u"Coperti: {n}"},
    {u"Items", u"Consumazioni"},
    {u"Discount", u"Sconto"},
    {u"Tip", u"Mancia"},
    {u"Paid", u"Pagato"},
    {u"To pay", u"Da pagare"},
    {u"Thank you!", u"Grazie!"},
    {u"Pre-bill. Not a tax receipt.", u"Preconto. Non è una ricevuta fiscale."},
    {u"This is not an e-barimt receipt.", u"Questa non è una ricevuta e-barimt."},
    {u"Address", u"Indirizzo"},
    {u"Paper", u"Carta"},
    {u"Kitchen and bar tickets", u"Comande di cucina e bar"},
    {u"Bills", u"Conti"},
    {u"This printer works.", u"Questa stampante funziona."},
    {u"DAY SUMMARY", u"RIEPILOGO DEL GIORNO"},
    {u"For your own records. Not a fiscal report.", u"Per uso interno. Non è un rapporto fiscale."},
    {u"Printed {time}", u"Stampato {time}"},
    {u"Sales", u"Vendite"},
    {u"Tables served", u"Tavoli serviti"},
    {u"Guests", u"Ospiti"},
    {u"Average per table", u"Media per tavolo"},
    {u"PAYMENTS", u"PAGAMENTI"},
    {u"Cash", u"Contanti"},
    {u"Card", u"Carta"},
    {u"QR", u"QR"},
    {u"Paid in total", u"Totale pagato"},
    {u"Discounts", u"Sconti"},
    {u"Free dishes", u"Piatti offerti"},
    {u"Tips", u"Mance"},
    {u"Cancelled dishes", u"Piatti annullati"},
    {u"Guest rating", u"Valutazione degli ospiti"},
    {u"Tables still open: {n}", u"Tavoli ancora aperti: {n}"},
    {u"BEST SELLERS", u"PIÙ VENDUTI"},
    {u"1. Join the Wi-Fi", u"1. Connettiti al Wi-Fi"},
    {u"1. Join our Wi-Fi (see the Wi-Fi sign)", u"1. Connettiti al nostro Wi-Fi (vedi il cartello Wi-Fi)"},
    {u"2. Open the menu", u"2. Apri il menù"},
    {u"2. Scan the QR code on your table to open the menu", u"2. Scansiona il codice QR sul tavolo per aprire il menù"},
    {u"Scan with your phone camera", u"Scansiona con la fotocamera del telefono"},
    {u"Password: {password}", u"Password: {password}"},
};

} // namespace

// The seats row shows how a pattern is read under ICU rules: table "A2" with n=1 gives "A2 · 1
// posto", and n=4 gives "A2 · 4 posti". Zero takes other{} and gives "0 posti". The same rules
// treat a single apostrophe directly before a brace as the start of quoted text, which would keep
// a placeholder from being filled. The apostrophes here, as in "l'aggiornamento" or "c'è", stand
// before a letter. Keep that in mind when a value is to follow an elided article, as in l' plus a
// name.
TextRows italianTexts()
{
    // Two unrelated English texts can meet in one Italian word: "Card" among the payments and
    // "Paper" in the printer test are both "Carta". The English side is therefore what tells rows
    // apart, and a search for the Italian word finds both. The name kRows is used again for the
    // arrays of the other languages; the unnamed namespace keeps each private to its source file,
    // so this return can only mean the Italian rows. Moving the array into a shared header would
    // make those names collide.
    return kRows;
}

} // namespace ostrel
