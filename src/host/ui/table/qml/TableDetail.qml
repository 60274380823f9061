import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Orders
import Ostrel.Table

// One table, live: seating a free table, or the seated table's requests, orders and bill. It
// asks to be closed (`closed`) after a move, after the table is closed, and on Back or Escape.
Rectangle {
    id: root
    property var tableId: 0
    signal closed()
    color: Theme.background
    focus: true
    Keys.onEscapePressed: root.closed()
    Component.onCompleted: forceActiveFocus()
    KeysReturn {
        item: root
    }

    TableDetailModel {
        id: detail
        tableId: root.tableId
        onCloseAsked: root.closed()
    }

    component OutlinedButton: Button {
        id: outlined
        property string iconName
        // The icon alone, the text in a tip, where the row has no room for the caption.
        property bool iconsOnly: false
        // Its widths with and without the caption, for the row to choose between; none while hidden.
        readonly property real wholeWidth: visible ? 16 + 18 + 8 + caption.implicitWidth + 16 : 0
        readonly property real iconWidth: visible ? 40 : 0
        flat: true
        leftPadding: iconsOnly ? 11 : 16
        rightPadding: iconsOnly ? 11 : 16
        implicitHeight: 40
        PlainToolTip {
            visible: outlined.iconsOnly && outlined.hovered
            text: outlined.text
        }
        contentItem: Row {
            spacing: 8
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: outlined.iconName
                size: 18
                color: caption.color
            }
            Label {
                id: caption
                visible: !outlined.iconsOnly
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: outlined.text
                font.pixelSize: Theme.labelLarge
                font.weight: Font.DemiBold
                color: outlined.enabled ? Theme.primary : Theme.disabled
            }
        }
        background: Rectangle {
            radius: 20
            color: outlined.down ? Theme.tint(Theme.primary, Theme.card, 0.14) : "transparent"
            border.width: 1
            border.color: Theme.outline
            FocusRing { control: outlined }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The table and its status never shrink: the buttons beside them give way first, to their
        // icons and then to a row of their own, and only then does the floor's name. The choice is
        // made from the page's width and the texts' own widths, never from the row's result.
        GridLayout {
            id: header
            objectName: "header"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 24
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            columnSpacing: 8
            rowSpacing: 8
            columns: ownRow ? 2 : 3
            readonly property real titleNeed: Math.ceil(nameWidth.implicitWidth) + Math.ceil(stateWidth.implicitWidth)
            readonly property real titleRoom: root.width - Layout.leftMargin - Layout.rightMargin - back.implicitWidth - columnSpacing
            readonly property real actionsSpacing: guests.visible && tableMenu.visible ? actions.spacing : 0
            readonly property bool ownRow: titleNeed + columnSpacing + guests.iconWidth + tableMenu.iconWidth + actionsSpacing > titleRoom
            readonly property bool iconsOnly: !ownRow
                && titleNeed + columnSpacing + guests.wholeWidth + tableMenu.wholeWidth + actionsSpacing > titleRoom
            // The title's share of the row: all of it above the buttons, else what the buttons leave.
            readonly property real titleWidth: ownRow ? titleRoom
                : titleRoom - columnSpacing - actionsSpacing - (iconsOnly ? guests.iconWidth + tableMenu.iconWidth : guests.wholeWidth + tableMenu.wholeWidth)

            // The texts at their natural widths, measured apart from the row they are laid out in.
            Label {
                id: nameWidth
                visible: false
                textFormat: Text.PlainText
                text: titleName.text
                font: titleName.font
            }
            Label {
                id: stateWidth
                visible: false
                textFormat: Text.PlainText
                text: titleState.text
                font: titleState.font
            }

            KitIconButton {
                id: back
                objectName: "back"
                iconName: "arrow_back"
                tip: Texts.hs("Back")
                onClicked: root.closed()
            }
            // Placed by the widths above, not by a layout of its own, so a name that wraps does
            // not send its height back through the row.
            Item {
                objectName: "title"
                Layout.fillWidth: true
                implicitHeight: Math.max(titleName.implicitHeight, titleState.implicitHeight)
                Label {
                    id: titleName
                    textFormat: Text.PlainText
                    objectName: "titleName"
                    // A name wider than the whole row breaks onto further lines instead of being cut.
                    width: Math.max(0, Math.min(Math.ceil(nameWidth.implicitWidth), header.titleWidth - Math.ceil(stateWidth.implicitWidth)))
                    text: detail.titleName
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.headlineSmall
                    font.weight: Font.DemiBold
                    color: Theme.onSurface
                }
                Label {
                    id: titleFloor
                    textFormat: Text.PlainText
                    objectName: "titleFloor"
                    // After the name's longest line, which a wrapped name leaves short of its box.
                    x: Math.ceil(titleName.contentWidth)
                    width: visible ? Math.max(0, Math.min(Math.ceil(implicitWidth), header.titleWidth - x - Math.ceil(stateWidth.implicitWidth))) : 0
                    visible: detail.titleFloor !== ""
                    text: " · " + detail.titleFloor
                    elide: Text.ElideRight
                    font.pixelSize: Theme.headlineSmall
                    font.weight: Font.DemiBold
                    color: Theme.onSurface
                    PlainToolTip {
                        visible: floorHover.hovered && parent.truncated
                        text: detail.titleFloor
                    }
                    HoverHandler { id: floorHover }
                }
                Label {
                    id: titleState
                    textFormat: Text.PlainText
                    objectName: "titleState"
                    x: titleFloor.x + titleFloor.width
                    width: Math.ceil(stateWidth.implicitWidth)
                    visible: detail.loaded
                    text: " · " + detail.titleState
                    font.pixelSize: Theme.headlineSmall
                    font.weight: Font.DemiBold
                    color: Theme.onSurface
                }
            }
            RowLayout {
                id: actions
                objectName: "titleActions"
                Layout.columnSpan: header.ownRow ? 2 : 1
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                spacing: 8
                OutlinedButton {
                    id: guests
                    objectName: "guests"
                    visible: detail.loaded && detail.seated
                    iconsOnly: header.iconsOnly
                    iconName: "group"
                    text: detail.guestsText
                    onClicked: detail.setGuests(root)
                }
                TableMenuButton {
                    id: tableMenu
                    objectName: "tableMenu"
                    visible: detail.loaded
                    iconsOnly: header.iconsOnly
                    entries: detail.menu
                    onChosen: value => detail.runMenu(root, value)
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Theme.outlineVariant
        }

        BusyIndicator {
            visible: !detail.loaded
            running: visible
            Layout.alignment: Qt.AlignCenter
            Layout.fillHeight: true
        }

        Item {
            visible: detail.loaded && !detail.seated
            Layout.fillWidth: true
            Layout.fillHeight: true
            Column {
                anchors.centerIn: parent
                spacing: 16
                Icon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "table_restaurant"
                    size: 56
                    color: Theme.primary
                    opacity: 0.7
                }
                Label {
                    textFormat: Text.PlainText
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: Texts.hs("This table is free")
                    font.pixelSize: Theme.titleLarge
                    font.weight: Font.DemiBold
                    color: Theme.onSurface
                }
                FilledButton {
                    objectName: "seat"
                    anchors.horizontalCenter: parent.horizontalCenter
                    iconName: "chair"
                    text: Texts.hs("Seat guests")
                    onClicked: detail.seat(root)
                }
                TextButton {
                    objectName: "orderDirectly"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: Texts.hs("Or add an order directly")
                    onClicked: detail.addOrder(root)
                }
                OutlinedButton {
                    objectName: "clear"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: detail.canClear
                    iconName: "cleaning_services"
                    text: Texts.hs("Clear table")
                    onClicked: detail.clearTable(root)
                }
            }
        }

        RowLayout {
            visible: detail.loaded && detail.seated
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            ScrollView {
                id: scroll
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentWidth: availableWidth
                ColumnLayout {
                    id: leftColumn
                    width: scroll.availableWidth
                    spacing: 12
                    Item {
                        implicitHeight: 12
                        PointerOver {
                            id: overList
                            area: scroll
                            onOverChanged: requestsRoom.held = over ? requests.implicitHeight : 0
                        }
                        // New orders come in below the cards while the pointer rests on them.
                        Binding {
                            target: detail
                            property: "held"
                            value: overList.over
                        }
                    }
                    // The requests keep the room they had while the pointer rests over the
                    // list, so a request done does not pull the cards below from under it.
                    Item {
                        id: requestsRoom
                        property real held: 0
                        objectName: "requestsRoom"
                        Layout.fillWidth: true
                        visible: implicitHeight > 0
                        implicitHeight: Math.max(requests.implicitHeight, held)
                        Connections {
                            target: requests
                            function onImplicitHeightChanged() {
                                if (overList.over)
                                    requestsRoom.held = Math.max(requestsRoom.held, requests.implicitHeight)
                            }
                        }
                        ColumnLayout {
                            id: requests
                            width: parent.width
                            spacing: leftColumn.spacing
                            Label {
                                textFormat: Text.PlainText
                                visible: detail.requestRows.count > 0
                                Layout.leftMargin: 24
                                text: Texts.hs("Requests")
                                font.pixelSize: Theme.titleMedium
                                font.weight: Font.DemiBold
                                color: Theme.onSurface
                            }
                            Repeater {
                                model: detail.requestRows
                                RequestTile {
                                    required property var entry
                                    Layout.fillWidth: true
                                    Layout.leftMargin: 24
                                    Layout.rightMargin: 24
                                    request: entry
                                    actions: detail.requestActions
                                }
                            }
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.leftMargin: 24
                        Layout.rightMargin: 24
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: Texts.hs("Orders")
                            font.pixelSize: Theme.titleMedium
                            font.weight: Font.DemiBold
                            color: Theme.onSurface
                        }
                        FilledButton {
                            objectName: "addItems"
                            iconName: "add"
                            text: Texts.hs("Add items")
                            onClicked: detail.addOrder(root)
                        }
                    }
                    MutedText {
                        visible: detail.orderRows.count === 0
                        Layout.leftMargin: 24
                        text: Texts.hs("No orders yet")
                    }
                    // Only the cards in or near sight are made, so a table of many orders opens
                    // as fast as one of a few.
                    Item {
                        id: orderCards
                        Layout.fillWidth: true
                        Layout.leftMargin: 24
                        Layout.rightMargin: 24
                        implicitHeight: cardLayout.contentHeight
                        visible: detail.orderRows.count > 0
                        MasonryLayout {
                            id: cardLayout
                            model: detail.orderRows
                            entryRole: "entry"
                            columnWidth: orderCards.width
                            spacing: leftColumn.spacing
                            viewTop: scroll.contentItem.contentY - orderCards.y
                            viewHeight: scroll.visible ? scroll.availableHeight : 0
                        }
                        Repeater {
                            model: cardLayout.shown
                            OrderCard {
                                required property var key
                                required property var entry
                                required property real atY
                                required property real span
                                y: atY
                                width: span
                                orderId: key
                                showTable: entry.showTable
                                book: detail.orderBook
                                onHeightChanged: cardLayout.measured(key, height)
                                Component.onCompleted: cardLayout.measured(key, height)
                            }
                        }
                    }
                    Item { implicitHeight: 12 }
                }
            }
            // Cards stay put while new orders come in above them.
            ScrollAnchor {
                view: scroll
                rows: orderCards
                keyProperty: "orderId"
            }
            Rectangle {
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                color: Theme.outlineVariant
            }
            BillPanel {
                Layout.fillHeight: true
                Layout.preferredWidth: 380
                tableId: root.tableId
                onTableClosed: root.closed()
            }
        }
    }
}
