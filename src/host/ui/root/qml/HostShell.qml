import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Host
import Ostrel.Orders
import Ostrel.Tables
import Ostrel.Floor

// The frame of every page staff use once signed in: the sidebar, the banner area and the page.
FocusScope {
    id: root
    focus: true

    ShellModel { id: shell }

    Shortcut {
        sequence: "F11"
        context: Qt.WindowShortcut
        onActivated: FullScreen.toggle()
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ShellSidebar {
            Layout.fillHeight: true
            shell: shell
        }
        Rectangle {
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            color: Theme.outlineVariant
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0
            // The banner area above every page.
            Column {
                Layout.fillWidth: true
            }
            Loader {
                Layout.fillWidth: true
                Layout.fillHeight: true
                // Sections by their number in the sidebar: 0 is Tables, 1 is Orders.
                sourceComponent: shell.currentSection === 0 ? tablesPage : shell.currentSection === 1 ? ordersPage : page
            }
        }
    }

    // The Tables section: the tables page, with the screens it opens pushed over it.
    Component {
        id: tablesPage
        StackView {
            id: tablesStack
            pushEnter: Transition {}
            pushExit: Transition {}
            popEnter: Transition {}
            popExit: Transition {}
            initialItem: TablesPage {
                onFloorEditorAsked: tablesStack.push(floorEditor)
            }
            Component {
                id: floorEditor
                FloorEditorScreen {
                    onClosed: tablesStack.pop()
                }
            }
        }
    }

    Component {
        id: ordersPage
        OrdersScreen {}
    }

    // The page of the current section; a page whose screen is still to come says so.
    Component {
        id: page
        EmptyState {
            readonly property var current: shell.pages[shell.currentIndex]
            icon: current.icon
            title: current.label
        }
    }

    AlertBar {
        shell: shell
    }
}
