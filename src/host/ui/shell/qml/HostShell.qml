import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Host
import Ostrel.Orders
import Ostrel.Tables
import Ostrel.Table
import Ostrel.Menu
import Ostrel.Reports
import Ostrel.Social
import Ostrel.Floor
import Ostrel.Settings
import Ostrel.System

// The frame of every page staff use once signed in: the sidebar, the banner area and the page.
FocusScope {
    id: root
    focus: true

    ShellModel {
        id: shell
        updateAvailable: AvailableUpdate.available
    }

    Shortcut {
        sequence: "F11"
        context: Qt.WindowShortcut
        onActivated: FullScreen.toggle()
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0
        // Under the floor editor nothing takes the keys or the pointer: Tab stays in the editor.
        enabled: !floorEditor.active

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
                BackupBanner {
                    width: parent.width
                }
            }
            Loader {
                Layout.fillWidth: true
                Layout.fillHeight: true
                // Sections by their number in the sidebar.
                sourceComponent: [tablesPage, ordersPage, socialPage, menuPage, reportsPage, settingsPage][shell.currentSection]
            }
        }
    }

    // The Tables section: the tables page, with the table detail pushed over it.
    Component {
        id: tablesPage
        StackView {
            id: tablesStack
            pushEnter: Transition {}
            pushExit: Transition {}
            popEnter: Transition {}
            popExit: Transition {}
            initialItem: TablesPage {
                onTableDetailAsked: tableId => tablesStack.push(tableDetail, {tableId: tableId})
                onFloorEditorAsked: floorEditor.active = true
            }
        }
    }

    Component {
        id: tableDetail
        TableDetail {
            id: detail
            onClosed: if (detail.StackView.view && detail.StackView.view.currentItem === detail) detail.StackView.view.pop()
        }
    }

    Component {
        id: ordersPage
        OrdersScreen {}
    }

    Component {
        id: menuPage
        MenuEditorScreen {}
    }

    Component {
        id: reportsPage
        ReportsPage {}
    }

    Component {
        id: socialPage
        CommunityScreen {}
    }

    Component {
        id: settingsPage
        SettingsScreen {}
    }

    // The floor editor covers the whole window, sidebar included, until it closes itself.
    Loader {
        id: floorEditor
        anchors.fill: parent
        active: false
        focus: active
        sourceComponent: FloorEditorScreen {
            onClosed: floorEditor.active = false
        }
    }

    AlertBar {
        shell: shell
    }
}
