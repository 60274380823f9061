/*
 * Supplies German wordings for part of the host program's texts, from staff error messages to the
 * labels on printed bills and day summaries. Each wording is stored next to its English text in a
 * constant array, and germanTexts() passes that array on as TextRows. foreignTable() calls it
 * while building its list, adds the rows of germanRootTexts() and keeps the resulting table under
 * "de". The code here makes no choice between languages and fills in no values; it is fixed data
 * with one way out, so it needs no set-up before the call.
 */
#include "host/ui/texts/tables/foreign_texts.h"

namespace ostrel {

namespace {

// The left text is matched to a wording by its exact characters, so keep the middle dot, the long
// dash in "4–6" and the capitals as they are. "TABLE {table}" and "Table {table}" differ only in
// case and have separate rows, TISCH and Tisch. The "Orders", "Menu" and "Printed tickets" groups
// each come back further down, so search the whole array before adding a row, or one English text
// may end up with two wordings. Limits such as 0 to 4 decimals or 4–6 digits are plain words on
// both sides and don't follow a changed rule.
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
    {u"Check the min / max numbers", u"Prüfen Sie die Mindest- und Höchstzahl"},
    {u"Decimals must be from 0 to 4", u"Die Dezimalstellen müssen zwischen 0 und 4 liegen"},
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
    // Tables and floors
    {u"This table no longer exists", u"Diesen Tisch gibt es nicht mehr"},
    {u"That table no longer exists", u"Den gewählten Tisch gibt es nicht mehr"},
    {u"The other table must be free", u"Der andere Tisch muss frei sein"},
    {u"There are no guests at this table", u"An diesem Tisch sitzen keine Gäste"},
    {u"This table is not joined to another", u"Dieser Tisch ist mit keinem anderen verbunden"},
    {u"Separate the joined tables first", u"Trennen Sie zuerst die verbundenen Tische"},
    {u"Close the open visit on this table first", u"Schließen Sie zuerst den offenen Besuch an diesem Tisch"},
    {u"This visit no longer exists", u"Diesen Besuch gibt es nicht mehr"},
    {u"This table is already closed", u"Dieser Tisch ist bereits abgeschlossen"},
    {u"Enter a name for the floor", u"Geben Sie einen Namen für die Etage ein"},
    {u"A restaurant needs at least one floor", u"Ein Restaurant braucht mindestens eine Etage"},
    {u"This floor still has tables", u"Auf dieser Etage stehen noch Tische"},
    {u"This floor no longer exists", u"Diese Etage gibt es nicht mehr"},
    // Orders
    {u"This order no longer exists", u"Diese Bestellung gibt es nicht mehr"},
    {u"This dish is no longer on the order", u"Dieses Gericht ist nicht mehr in der Bestellung"},
    {u"Not enough portions left of this dish", u"Von diesem Gericht sind nicht mehr genug Portionen übrig"},
    // Menu
    {u"A sale needs a discount", u"Eine Aktion braucht einen Rabatt"},
    // Bill and payments
    {u"Invalid payment", u"Ungültige Zahlung"},
    {u"The payment is more than what is left to pay", u"Die Zahlung ist höher als der offene Betrag"},
    {u"That payment no longer exists", u"Diese Zahlung gibt es nicht mehr"},
    {u"This payment is too old to cancel", u"Diese Zahlung ist zu alt, um sie zu stornieren"},
    {u"Only an owner or a manager can cancel a payment",
     u"Nur ein Inhaber oder ein Manager kann eine Zahlung stornieren"},
    {u"Enter a reason", u"Geben Sie einen Grund ein"},
    {u"Invalid discount", u"Ungültiger Rabatt"},
    {u"Enter a reason for the discount", u"Geben Sie einen Grund für den Rabatt ein"},
    {u"Only an owner or a manager can change a discount",
     u"Nur ein Inhaber oder ein Manager kann einen Rabatt ändern"},
    // Staff
    {u"Only an owner or a manager can change staff",
     u"Nur ein Inhaber oder ein Manager kann Mitarbeiter bearbeiten"},
    {u"Only an owner can do this", u"Das darf nur ein Inhaber"},
    {u"Keep at least one active owner", u"Es muss mindestens ein aktiver Inhaber bleiben"},
    {u"PIN must be 4–6 digits", u"Die PIN muss 4–6 Ziffern haben"},
    {u"Choose a different PIN", u"Wählen Sie eine andere PIN"},
    // Backups and full copies
    {u"The backup could not be saved: {reason}.",
     u"Die Sicherung konnte nicht gespeichert werden: {reason}."},
    {u"The disk is almost full, so no backup was made. Free some space on this computer.",
     u"Die Festplatte ist fast voll, daher wurde keine Sicherung erstellt. Geben Sie auf diesem Computer Speicherplatz frei."},
    {u"This backup is damaged and can't be put back.",
     u"Diese Sicherung ist beschädigt und kann nicht wiederhergestellt werden."},
    {u"This is not an Ostrel full copy", u"Das ist keine vollständige Ostrel-Kopie"},
    // Social
    {u"Write a message", u"Schreiben Sie eine Nachricht"},
    {u"Nobody is at this table now", u"An diesem Tisch sitzt gerade niemand"},
    {u"The everyone room is turned off", u"Der Raum für alle ist ausgeschaltet"},
    {u"This data was saved by a newer version of Ostrel (data version {version}). Install that version again to open it.",
     u"Diese Daten wurden von einer neueren Version von Ostrel gespeichert (Datenversion {version}). Installieren Sie diese Version erneut, um sie zu öffnen."},
    // Printed tickets
    {u"BILL", u"RECHNUNG"},
    {u"TOTAL", u"GESAMT"},
    {u"TEST PRINT", u"TESTDRUCK"},
    // Songs and trivia.
    {u"Add some questions first", u"Fügen Sie zuerst Fragen hinzu"},
    {u"That song is not in the list any more", u"Dieses Lied ist nicht mehr in der Liste"},
    // Printing
    {u"Nothing to print", u"Nichts zu drucken"},
    {u"No printer is set up for bills", u"Kein Drucker für Rechnungen eingerichtet"},
    {u"No printer is set up", u"Kein Drucker eingerichtet"},
    {u"No kitchen printer is set up", u"Kein Küchendrucker eingerichtet"},
    {u"None of the printers makes these items", u"Keiner der Drucker druckt diese Gerichte"},
    {u"The printer did not answer. Check that it is switched on and on the same network.", u"Der Drucker hat nicht geantwortet. Prüfen Sie, ob er eingeschaltet und im selben Netzwerk ist."},
    // Printed tickets, more
    {u"TABLE {table}", u"TISCH {table}"},
    {u"REPRINT", u"NACHDRUCK"},
    {u"Gift from table {table}", u"Geschenk von Tisch {table}"},
    {u"Entered by staff", u"Vom Personal eingegeben"},
    {u"CHANGED", u"GEÄNDERT"},
    {u"VOID", u"STORNO"},
    {u"Note: {note}", u"Hinweis: {note}"},
    {u"Table {table}", u"Tisch {table}"},
    {u"Guests: {n}", u"Gäste: {n}"},
    {u"Items", u"Speisen"},
    {u"Discount", u"Rabatt"},
    {u"Tip", u"Trinkgeld"},
    {u"Paid", u"Bezahlt"},
    {u"To pay", u"Offen"},
    {u"Thank you!", u"Vielen Dank!"},
    {u"Pre-bill. Not a tax receipt.", u"Vorläufige Rechnung. Kein Steuerbeleg."},
    {u"This is not an e-barimt receipt.", u"Dies ist kein e-barimt-Beleg."},
    {u"Address", u"Adresse"},
    {u"Paper", u"Papier"},
    {u"Kitchen and bar tickets", u"Küchen- und Barbons"},
    {u"Bills", u"Rechnungen"},
    {u"This printer works.", u"Dieser Drucker funktioniert."},
    {u"DAY SUMMARY", u"TAGESABSCHLUSS"},
    {u"For your own records. Not a fiscal report.", u"Für Ihre eigenen Unterlagen. Kein steuerlicher Bericht."},
    {u"Printed {time}", u"Gedruckt {time}"},
    {u"Sales", u"Umsatz"},
    {u"Tables served", u"Bediente Tische"},
    {u"Guests", u"Gäste"},
    {u"Average per table", u"Durchschnitt pro Tisch"},
    {u"PAYMENTS", u"ZAHLUNGEN"},
    {u"Cash", u"Bar"},
    {u"Card", u"Karte"},
    {u"QR", u"QR"},
    {u"Paid in total", u"Insgesamt bezahlt"},
    {u"Discounts", u"Rabatte"},
    {u"Free dishes", u"Kostenlose Gerichte"},
    {u"Tips", u"Trinkgelder"},
    {u"Cancelled dishes", u"Stornierte Gerichte"},
    {u"Guest rating", u"Gästebewertung"},
    {u"Tables still open: {n}", u"Noch offene Tische: {n}"},
    {u"BEST SELLERS", u"BESTSELLER"},
    {u"1. Join the Wi-Fi", u"1. Mit dem WLAN verbinden"},
    {u"1. Join our Wi-Fi (see the Wi-Fi sign)", u"1. Mit unserem WLAN verbinden (siehe WLAN-Schild)"},
    {u"2. Open the menu", u"2. Menü öffnen"},
    {u"2. Scan the QR code on your table to open the menu", u"2. QR-Code auf dem Tisch scannen, um das Menü zu öffnen"},
    {u"Scan with your phone camera", u"Mit der Handykamera scannen"},
    {u"Password: {password}", u"Passwort: {password}"},
};

} // namespace

// German needs both plural branches. In ICU plural syntax # stands for the number, so the dishes
// row gives "1 Gericht" for n=1, and "3 Gerichte" for n=3; 0 also takes other{} and gives "0
// Gerichte". A placeholder may move with the grammar: "Couldn't reach {site}" becomes "{site} ist
// nicht erreichbar", which works because values go by name and not by position. Renaming or
// translating the name inside the braces would cut that link. The words one, other and plural are
// syntax too and stay in English.
TextRows germanTexts()
{
    // Staff messages address the reader as "Sie", while the numbered Wi-Fi and menu steps for
    // guests use the bare infinitive, as in "2. Menü öffnen"; new rows should keep to the same
    // split. Terms also hang together across rows: "Offen" on the bill is the "offene Betrag" of
    // the overpayment message, and STORNO shares its stem with "stornieren" and "Stornierte
    // Gerichte". Since the array is constexpr, it is ready before any run-time initialisation, so
    // this call also works from the initialiser of a static object in another source file.
    return kRows;
}

} // namespace ostrel
