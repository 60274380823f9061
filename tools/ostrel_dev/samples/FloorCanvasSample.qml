import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// Above, the tables page's use: tabs for two floors, live tones, free tables dimmed. Below, the
// editor's: the frame hugging the map, centred, over a grid, with a zone and a table selected.
Item {
    FloorCanvas {
        id: canvas
        width: parent.width
        height: parent.height * 0.62
        expand: true
        alignment: Qt.AlignTop | Qt.AlignHCenter
        tabs: Component {
            TabBar {
                HostTab { label: Texts.hs("Ground floor") }
                HostTab { label: "2" }
            }
        }
        layout: ({
            floorId: 1,
            zones: [
                {id: 1, kind: "area", label: Texts.hs("Orders"), x: 20, y: 20, width: 420, height: 260},
                {id: 2, kind: "wall", label: "", x: 480, y: 0, width: 12, height: 300},
                {id: 3, kind: "label", label: Texts.hs("Bill"), x: 560, y: 560, width: 200, height: 50},
                {id: 4, kind: "area", label: "", x: 600, y: 330, width: 380, height: 200}
            ],
            tables: [
                {tableId: 1, label: "1", seats: 4, x: 50, y: 60, width: 110, height: 90, shape: "rect", tone: "ready", caption: "Food ready"},
                {tableId: 2, label: "2", seats: 2, x: 220, y: 60, width: 90, height: 90, shape: "round", tone: "help", caption: "Needs help"},
                {tableId: 3, label: "3", seats: 6, x: 50, y: 180, width: 260, height: 80, shape: "rect", tone: "free", caption: ""},
                {tableId: 4, label: "Terrace 12", seats: 8, x: 560, y: 60, width: 160, height: 90, shape: "round", tone: "ordered", caption: "Ordered"},
                {tableId: 5, label: "5", seats: 2, x: 760, y: 60, width: 60, height: 60, shape: "rect", tone: "free", caption: ""},
                {tableId: 6, label: "6", seats: 4, x: 650, y: 380, width: 110, height: 90, shape: "rect", tone: "seated", caption: "Seated"}
            ]
        })
        tableDelegate: Component {
            FloorTableView {
                readonly property var tones: ({ready: "#2E7D32", help: "#D32F2F", free: "#78909C", ordered: "#EF6C00", seated: "#1565C0"})
                tone: tones[placement.tone] || Theme.primary
                caption: placement.caption ? Texts.hs(placement.caption) : ""
                dimmed: placement.tone === "free"
                selected: placement.tableId === 6
                tappable: true
            }
        }
    }
    FloorCanvas {
        y: canvas.height + 12
        width: parent.width
        height: parent.height - y
        layout: canvas.layout
        background: Component {
            Canvas {
                property real mapScale: 1
                onMapScaleChanged: requestPaint()
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.clearRect(0, 0, width, height)
                    ctx.strokeStyle = Theme.outlineVariant
                    ctx.lineWidth = 1
                    for (let x = 0; x <= 1000; x += 25) {
                        ctx.beginPath(); ctx.moveTo(x * mapScale, 0); ctx.lineTo(x * mapScale, height); ctx.stroke()
                    }
                    for (let y = 0; y <= 625; y += 25) {
                        ctx.beginPath(); ctx.moveTo(0, y * mapScale); ctx.lineTo(width, y * mapScale); ctx.stroke()
                    }
                }
            }
        }
        zoneDelegate: Component {
            FloorZoneView { selected: zone.id === 3 }
        }
        tableDelegate: Component {
            FloorTableView { selected: placement.tableId === 4 }
        }
    }
}
