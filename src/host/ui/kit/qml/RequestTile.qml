import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// One open guest request: the table, what is asked, how long the guest has waited and the
// buttons that handle it. `request` is its JSON form; `actions` come from the host.
Item {
    id: root
    property var request: ({})
    property bool compact: false
    property RequestActions actions: null
    readonly property bool celebration: tile.type === "celebration"
    readonly property bool wide: width >= 520
    // The full row's wait clock runs on the tile's clock, so its level holds while only the compact
    // row is shown.
    readonly property color badgeTone: wait.level === 2 ? Theme.error : Theme.primary
    implicitWidth: 480
    implicitHeight: compact ? compactRow.implicitHeight + 16 : full.implicitHeight + 8

    RequestTileModel {
        id: tile
        request: root.request
        actions: root.actions
    }
    StillArea {
        key: String(tile.request.id)
        shows: tile.type
    }
    Seconds {
        id: clock
        running: root.visible
        triggeredOnStart: true
    }

    component StepButton: Button {
        id: step
        property string iconName
        property bool outlined: false
        flat: true
        leftPadding: 16
        rightPadding: 16
        implicitHeight: 40
        contentItem: Row {
            spacing: 8
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: step.iconName
                size: 18
                color: label.color
            }
            Label {
                id: label
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: step.text
                font.pixelSize: Theme.labelLarge
                font.weight: Font.DemiBold
                color: step.enabled ? (step.outlined ? Theme.primary : Theme.onSurface) : Theme.disabled
            }
        }
        background: Rectangle {
            implicitHeight: 40
            radius: 20
            color: step.outlined ? (step.down ? Theme.tint(Theme.primary, Theme.card, 0.14) : "transparent")
                 : !step.enabled ? Theme.faint
                 : Theme.tint(Theme.primary, Theme.card, step.down ? 0.3 : step.hovered ? 0.24 : 0.18)
            border.width: step.outlined ? 1 : 0
            border.color: step.enabled ? Theme.outline : Theme.disabled
            FocusRing { control: step }
        }
    }

    component TintedIconButton: KitIconButton {
        id: tinted
        property bool outlined: false
        background: Rectangle {
            radius: 20
            color: tinted.outlined ? "transparent" : Theme.tint(Theme.primary, Theme.card, tinted.down ? 0.24 : 0.14)
            border.width: tinted.outlined ? 1 : 0
            border.color: Theme.outline
        }
    }

    // The full row; the buttons go under the texts where the tile is narrow. The choice follows
    // the tile's given width alone, so the row is laid out once.
    GridLayout {
        id: full
        visible: !root.compact
        width: root.width
        columns: root.wide ? 3 : 2
        columnSpacing: 16
        rowSpacing: 4
        TableAvatar {
            objectName: "badge"
            Layout.alignment: Qt.AlignVCenter
            label: tile.tableLabel
            size: 22
            tone: root.badgeTone
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Icon {
                    Layout.alignment: Qt.AlignTop
                    name: tile.icon
                    size: 20
                    color: Theme.primary
                }
                Label {
                    id: fullTitle
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: tile.text
                    font.pixelSize: Theme.titleMedium
                    font.weight: Font.DemiBold
                    color: Theme.onSurface
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    HoverHandler { id: fullTitleHover }
                    PlainToolTip {
                        visible: fullTitleHover.hovered
                        text: tile.text
                        delay: 400
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Label {
                    textFormat: Text.PlainText
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                    Layout.fillWidth: true
                    text: Texts.hs("Table {table}", {table: tile.tableLabel})
                    elide: Text.ElideRight
                    font.pixelSize: Theme.bodyMedium
                    color: Theme.muted
                }
                WaitTimer {
                    id: wait
                    objectName: "wait"
                    since: tile.createdAt
                    now: clock.now
                    soonSeconds: 180
                    lateSeconds: 300
                }
                Item { Layout.fillWidth: true }
            }
        }
        Row {
            Layout.columnSpan: root.wide ? 1 : 2
            Layout.leftMargin: root.wide ? 0 : 56
            spacing: 8
            StepButton {
                objectName: "celebrate"
                visible: root.celebration
                outlined: true
                iconName: "celebration"
                text: Texts.hs("Celebrate now")
                enabled: !tile.stepping
                onClicked: tile.celebrate()
            }
            StepButton {
                objectName: "done"
                iconName: "check"
                text: Texts.hs("Done")
                enabled: !tile.stepping
                onClicked: tile.done()
            }
        }
    }

    // The compact row: tapping it opens the table.
    MouseArea {
        visible: root.compact
        anchors.fill: parent
        hoverEnabled: true
        onClicked: tile.openTable()
        Rectangle {
            anchors.fill: parent
            color: parent.containsMouse ? Theme.faint : "transparent"
        }
    }
    RowLayout {
        id: compactRow
        visible: root.compact
        x: 24
        y: 8
        width: root.width - 48
        spacing: 12
        TableAvatar {
            objectName: "compactBadge"
            label: tile.tableLabel
            size: 18
            tone: root.badgeTone
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: tile.text
                font.pixelSize: Theme.bodyLarge
                color: Theme.onSurface
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                HoverHandler { id: compactTitleHover }
                PlainToolTip {
                    visible: compactTitleHover.hovered
                    text: tile.text
                    delay: 400
                }
            }
            WaitTimer {
                since: tile.createdAt
                now: clock.now
                soonSeconds: 180
                lateSeconds: 300
            }
        }
        RowLayout {
            spacing: 4
            TintedIconButton {
                objectName: "compactOpenBill"
                visible: tile.type === "bill"
                iconName: "receipt_long"
                tip: Texts.hs("Open bill")
                onClicked: tile.openTable()
            }
            TintedIconButton {
                objectName: "compactCelebrate"
                visible: root.celebration
                outlined: true
                iconName: "celebration"
                tip: Texts.hs("Celebrate now")
                enabled: !tile.stepping
                onClicked: tile.celebrate()
            }
            TintedIconButton {
                objectName: "compactDone"
                visible: tile.type !== "bill"
                iconName: "check"
                tip: Texts.hs("Done")
                enabled: !tile.stepping
                onClicked: tile.done()
            }
        }
    }
}
