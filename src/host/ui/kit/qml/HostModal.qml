import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Ostrel.Kit

// The frame of every larger dialog, in one of three sizes. Enter in a one-line text field
// presses the last footer control when that is an enabled FilledButton. The title, tabs and
// footer always stay in the window; the body takes the height left and scrolls.
// One scroll owner: the frame scrolls a plain body; a body that scrolls itself (a scroll view,
// a list, or pages of them) gets the room left and keeps the wheel.
Popup {
    id: root
    property string title
    // A Material icon name shown before the title, in the primary colour.
    property string titleIcon
    property Item body
    property list<Item> actions
    property Item tabs
    property list<Item> footerItems
    property int size: PageLayout.Small
    property DialogResult reply: DialogResult {}
    // Set when the main action (the last footer control) is first pressed: the form's fields
    // show their checks from then on.
    property bool checking: false
    property bool bodyScrolls: body !== null && scrollsItself(body)
    readonly property size box: PageLayout.modalBox(size, parent ? parent.width : 0, parent ? parent.height : 0)
    // How far the bars shown over the body reach up into it: the body scrolls that much further,
    // so its last rows can be brought out from under them.
    readonly property real barCover: opened && layer ? coverOf(layer) : 0
    // The overlay the frame stands in while open, with the bars.
    readonly property Item layer: background.parent ? background.parent.parent : null

    // Dialogs open over the window, outside the root that carries the theme's colours.
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.accent: Theme.primary
    Material.primary: Theme.primary
    Material.background: Theme.background
    Material.foreground: Theme.onSurface
    modal: true
    focus: true
    padding: 0
    anchors.centerIn: parent
    // Wider than its size when the footer's buttons need it, as long translations may.
    width: Math.max(box.width, Math.min(footerRow.implicitWidth + 56, parent ? parent.width - 48 : 0))
    height: box.height > 0 ? box.height : Math.min(implicitHeight, parent ? parent.height - 48 : implicitHeight)
    closePolicy: Popup.CloseOnEscape
    onClosed: reply.reject()
    // Opened by the pointer as by the keys, the first field takes the keys unless the dialog gave
    // them to something of its own, so what staff type at once is kept.
    onOpened: Qt.callLater(focusFirstField)

    function holds(item) {
        for (let i = item; i; i = i.parent) {
            if (i === contentItem)
                return true
        }
        return false
    }
    function focusFirstField() {
        const focused = contentItem.Window.activeFocusItem
        if (!opened || (focused && focused !== contentItem && holds(focused)))
            return
        let item = contentItem
        for (let step = 0; step < 200; ++step) {
            item = item.nextItemInFocusChain(true)
            if (!item || !holds(item))
                return
            if (item.echoMode !== undefined && !item.readOnly && item.visible && item.enabled) {
                item.forceActiveFocus(Qt.TabFocusReason)
                return
            }
        }
    }

    background: Rectangle {
        color: Theme.card
        radius: 16
    }

    function scrollsItself(item) {
        if (item instanceof Flickable || item instanceof ScrollView)
            return true
        if (!(item instanceof StackLayout) || item.children.length === 0)
            return false
        for (let i = 0; i < item.children.length; ++i) {
            if (!scrollsItself(item.children[i]))
                return false
        }
        return true
    }

    function coverOf(layer) {
        const shown = layer.children
        const bodyBottom = bodyView.mapToItem(layer, 0, bodyView.height).y
        const bodyTop = bodyView.mapToItem(layer, 0, 0).y
        let cover = 0
        for (let i = 0; i < shown.length; ++i) {
            const frame = shown[i]
            if (!frame || !frame.visible || frame.y >= bodyBottom || frame.y + frame.height <= bodyTop)
                continue
            const parts = frame.children
            for (let j = 0; j < parts.length; ++j) {
                if (parts[j] && parts[j].objectName === "bottomBarBackground")
                    cover = Math.max(cover, bodyBottom - frame.y + 8)
            }
        }
        return cover
    }

    // Takes Enter from a one-line field when the main action may run.
    function pressMainAction(focusItem) {
        if (!focusItem || focusItem.echoMode === undefined || focusItem.readOnly)
            return false
        if (focusItem.inputMethodComposing)
            return false
        if (footerItems.length === 0)
            return false
        const main = footerItems[footerItems.length - 1]
        if (!main.filled || !main.enabled)
            return false
        main.clicked()
        return true
    }

    contentItem: ColumnLayout {
        spacing: 0
        clip: true
        Connections {
            target: root.footerItems.length > 0 ? root.footerItems[root.footerItems.length - 1] : null
            ignoreUnknownSignals: true
            function onClicked() {
                root.checking = true
                Qt.callLater(() => PageLayout.revealFirstProblem(bodyView, root.body))
            }
        }
        property Item focused: Window.activeFocusItem
        onFocusedChanged: Qt.callLater(() => PageLayout.reveal(bodyView, focused))
        Keys.onPressed: event => {
            if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && !event.isAutoRepeat)
                event.accepted = root.pressMainAction(Window.activeFocusItem)
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.minimumHeight: implicitHeight
            Layout.leftMargin: 24
            Layout.rightMargin: 8
            Layout.topMargin: 12
            Layout.bottomMargin: root.tabs ? 0 : 12
            spacing: 0
            Icon {
                visible: root.titleIcon !== ""
                Layout.rightMargin: 8
                name: root.titleIcon
                color: Theme.primary
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.title
                // Two lines, so a name in the title (a file, a table) shows whole or nearly.
                elide: Text.ElideRight
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                maximumLineCount: 2
                font.pixelSize: Theme.titleLarge
                font.weight: Font.DemiBold
                color: Theme.onSurface
            }
            Row { data: root.actions }
            KitIconButton {
                iconName: "close"
                tip: Texts.hs("Close")
                focusPolicy: Qt.NoFocus
                onClicked: root.close()
            }
        }
        Item {
            visible: root.tabs !== null
            Layout.fillWidth: true
            Layout.minimumHeight: implicitHeight
            implicitHeight: root.tabs ? root.tabs.implicitHeight : 0
            data: root.tabs ? [root.tabs] : []
            onWidthChanged: if (root.tabs) root.tabs.width = width
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.outlineVariant
        }
        Flickable {
            id: bodyView
            objectName: "modalBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: root.body ? root.body.implicitHeight : 0
            clip: true
            interactive: !root.bodyScrolls
            contentWidth: width
            contentHeight: root.body ? root.body.height : 0
            bottomMargin: root.barCover
            onHeightChanged: root.fitBody()
            flickableDirection: Flickable.VerticalFlick
            ScrollBar.vertical: ScrollBar {
                policy: bodyView.contentHeight > bodyView.height + 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }
        }
        Rectangle {
            visible: root.footerItems.length > 0
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.outlineVariant
        }
        RowLayout {
            objectName: "modalFooter"
            visible: root.footerItems.length > 0
            Layout.fillWidth: true
            Layout.minimumHeight: implicitHeight
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            spacing: 8
            Item { Layout.fillWidth: true }
            Row {
                id: footerRow
                spacing: 8
                data: root.footerItems
            }
        }
    }
    function placeBody() {
        if (!body)
            return
        body.parent = bodyView.contentItem
        body.width = Qt.binding(() => bodyView.width)
        fitBody()
    }
    // The body fills the room left, or is as tall as it needs and scrolls. Set, not bound: a
    // body's own scroll view may change its height with its width's scroll bar, once.
    function fitBody() {
        if (body)
            body.height = bodyScrolls ? bodyView.height : Math.max(bodyView.height, body.implicitHeight)
    }
    onBodyScrollsChanged: fitBody()
    Connections {
        target: root.body
        function onImplicitHeightChanged() { root.fitBody() }
    }
    onBodyChanged: placeBody()
    Component.onCompleted: placeBody()
}
