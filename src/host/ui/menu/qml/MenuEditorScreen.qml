import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Menu

// The Menu page: what guests see on their phones, under tabs by role.
HostPage {
    id: root
    readonly property MenuPageModel model: MenuPageModel {}

    title: Texts.hs("Menu")
    subtitle: Texts.hs("Dishes, prices, photos and options guests see on their phones.")
    actions: [
        MenuFileMenu {
            objectName: "menuFileMenu"
            visible: root.model.canManage
            page: root.model
        }
    ]
    // A waiter never stays on a manager's tab after the role changes.
    Connections {
        target: root.model
        function onChanged() {
            if (!root.model.canManage && (tabs.currentIndex === 2 || tabs.currentIndex === 3))
                tabs.currentIndex = 0
        }
    }
    header: TabBar {
        id: tabs
        objectName: "menuTabs"
        HostTab { objectName: "itemsTab"; label: Texts.hs("Items"); iconName: "restaurant_menu"; showIcon: true; width: implicitWidth }
        HostTab { objectName: "todayTab"; label: Texts.hs("Today's menu"); iconName: "today"; showIcon: true; width: implicitWidth }
        HostTab {
            objectName: "groupsTab"
            visible: root.model.canManage
            label: Texts.hs("Option groups")
            iconName: "tune"
            showIcon: true
            width: visible ? implicitWidth : 0
        }
        HostTab {
            objectName: "promotionsTab"
            visible: root.model.canManage
            label: Texts.hs("Promotions")
            iconName: "local_offer"
            showIcon: true
            width: visible ? implicitWidth : 0
        }
        HostTab { objectName: "qrTab"; label: Texts.hs("QR codes"); iconName: "qr_code_2"; showIcon: true; width: implicitWidth }
    }
    body: Item {
        BusyIndicator {
            visible: root.model.loading
            anchors.centerIn: parent
            running: visible
        }
        MutedText {
            visible: root.model.error !== ""
            anchors.centerIn: parent
            text: root.model.error
        }
        StackLayout {
            visible: !root.model.loading && root.model.error === ""
            anchors.fill: parent
            currentIndex: tabs.currentIndex
            ItemsTab { page: root.model }
            TodayTab { page: root.model }
            GroupsTab { page: root.model }
            PromotionsTab {}
            QrScreen {}
        }
    }
}
