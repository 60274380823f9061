import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Host

// The shell's sidebar: brand, restaurant, pages in their groups, the member signed in, full
// screen and lock. Below 220 px wide it shows the narrow strip.
Rectangle {
    id: root
    required property ShellModel shell
    readonly property bool collapsed: Host.sidebarCollapsed
    readonly property var restaurant: Host.restaurant.value
    readonly property string restaurantName: restaurant ? restaurant.name : ""
    readonly property bool paused: restaurant ? restaurant.orderingPaused : false
    readonly property bool full: width >= 220

    implicitWidth: collapsed ? 72 : 240
    width: implicitWidth
    Behavior on implicitWidth { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
    Layout.preferredWidth: implicitWidth
    clip: true
    color: Theme.card

    component FullScreenButton: KitIconButton {
        iconName: FullScreen.on ? "fullscreen_exit" : "fullscreen"
        tip: FullScreen.on ? Texts.hs("Exit full screen") : Texts.hs("Full screen")
        focusPolicy: Qt.TabFocus
        onClicked: FullScreen.toggle()
    }
    component LockButton: KitIconButton {
        iconName: "lock"
        tip: Texts.hs("Lock")
        focusPolicy: Qt.TabFocus
        onClicked: root.shell.lock()
    }

    // The full layout.
    ColumnLayout {
        visible: root.full
        width: 240
        height: parent.height
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.topMargin: 16
            Layout.rightMargin: 8
            Layout.bottomMargin: 16
            spacing: 0
            RowLayout {
                spacing: 8
                OstrelLogo {
                    Layout.preferredWidth: 18
                    Layout.preferredHeight: 18
                    background: Theme.brand
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: "OSTREL"
                    font.pixelSize: Theme.labelSmall
                    font.weight: Font.Bold
                    font.letterSpacing: 1.5
                    color: Theme.primary
                }
                KitIconButton {
                    iconName: "keyboard_double_arrow_left"
                    tip: Texts.hs("Collapse menu")
                    implicitWidth: 32
                    implicitHeight: 32
                    onClicked: Host.sidebarCollapsed = !root.collapsed
                }
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                Layout.topMargin: 4
                Layout.rightMargin: 12
                text: root.restaurantName
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                font.pixelSize: Theme.titleLarge
                font.weight: Font.DemiBold
                color: Theme.onSurface
            }
            StatusPill {
                visible: root.paused
                Layout.topMargin: 12
                dense: true
                icon: "pause"
                label: Texts.hs("Ordering paused")
                tone: Theme.error
            }
        }

        ListView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            leftMargin: 12
            rightMargin: 12
            clip: true
            model: root.shell.pages
            delegate: Column {
                id: fullEntry
                required property string label
                required property string icon
                required property int badge
                required property string header
                required property int index
                width: ListView.view.width - 24
                Label {
                    textFormat: Text.PlainText
                    visible: fullEntry.header !== ""
                    width: parent.width
                    leftPadding: 12
                    rightPadding: 12
                    topPadding: fullEntry.index === 0 ? 4 : 20
                    bottomPadding: 8
                    text: fullEntry.header
                    font.pixelSize: Theme.labelSmall
                    font.weight: Font.Bold
                    font.letterSpacing: 0.8
                    color: Theme.muted
                }
                NavTile {
                    width: parent.width
                    iconName: fullEntry.icon
                    label: fullEntry.label
                    badge: fullEntry.badge
                    selected: fullEntry.index === root.shell.currentIndex
                    onClicked: root.shell.currentIndex = fullEntry.index
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Theme.outlineVariant
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.topMargin: 12
            Layout.rightMargin: 8
            Layout.bottomMargin: 12
            spacing: 0
            TableAvatar {
                icon: "person"
                size: 18
            }
            // A long name takes two lines at most; the tip shows it whole.
            Label {
                textFormat: Text.PlainText
                objectName: "staffName"
                Layout.fillWidth: true
                Layout.leftMargin: 12
                text: Host.session.name
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: Theme.bodyLarge
                color: Theme.onSurface
                PlainToolTip {
                    visible: nameHover.hovered && Host.session.name !== ""
                    text: Host.session.name
                }
                HoverHandler { id: nameHover }
            }
            FullScreenButton {}
            LockButton {}
        }
    }

    // The strip layout.
    ColumnLayout {
        visible: !root.full
        width: 72
        height: parent.height
        spacing: 0

        OstrelLogo {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 16
            Layout.preferredWidth: 22
            Layout.preferredHeight: 22
            background: Theme.brand
        }
        KitIconButton {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            iconName: "keyboard_double_arrow_right"
            tip: Texts.hs("Expand menu")
            onClicked: Host.sidebarCollapsed = !root.collapsed
        }
        Icon {
            visible: root.paused
            Layout.alignment: Qt.AlignHCenter
            name: "pause"
            size: 20
            color: Theme.error
            PlainToolTip {
                visible: pauseArea.hovered
                text: Texts.hs("Ordering paused")
            }
            HoverHandler { id: pauseArea }
        }
        ListView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 8
            clip: true
            model: root.shell.pages
            delegate: Column {
                id: stripEntry
                required property string label
                required property string icon
                required property int badge
                required property string header
                required property int index
                x: 12
                width: 48
                Item {
                    visible: stripEntry.header !== "" && stripEntry.index > 0
                    width: parent.width
                    height: 17
                    Rectangle {
                        anchors.centerIn: parent
                        width: parent.width
                        height: 1
                        color: Theme.outlineVariant
                    }
                }
                NavTile {
                    width: parent.width
                    compact: true
                    iconName: stripEntry.icon
                    label: stripEntry.label
                    badge: stripEntry.badge
                    selected: stripEntry.index === root.shell.currentIndex
                    onClicked: root.shell.currentIndex = stripEntry.index
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Theme.outlineVariant
        }
        FullScreenButton { Layout.alignment: Qt.AlignHCenter }
        LockButton {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 12
            tip: Host.session.name !== "" ? Texts.hs("Lock") + " · " + Host.session.name : Texts.hs("Lock")
        }
    }
}
