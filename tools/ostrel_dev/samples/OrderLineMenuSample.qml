import QtQuick
import Ostrel.Kit
import Ostrel.Orders

// An order line's menu of changes opened, in the staff language of the shot.
Rectangle {
    color: Theme.background
    OrderLineRow {
        id: row
        x: 24
        y: 24
        width: 320
        line: ({
            qty: 2, name: "Buuz", options: "", freeReason: "", price: "24,000₮", struck: false,
            menu: [["accepted", "Accepted"], ["preparing", "Preparing"], ["ready", "Ready"], ["served", "Served"]]
                .map(e => ({value: e[0], text: Texts.hs("Mark as {status}", {status: Texts.hs(e[1])})}))
                .concat([{value: "", text: ""}, {value: "qty", text: Texts.hs("Change quantity")},
                         {value: "cancel", text: Texts.hs("Remove item")}])
        })
    }
    Timer {
        interval: 50
        running: true
        onTriggered: row.clicked()
    }
}
