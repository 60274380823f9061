import QtQuick
import Ostrel.Kit
import Ostrel.Printers

// The Menu page's last tab, open to every role: what inside needs a manager, the section decides.
HostTabBody {
    description: Texts.hs("Guests join the Wi-Fi with the Wi-Fi sign, then scan the card on their table to open the menu on their phone.")
    scroll: true
    body: QrSection {}
}
