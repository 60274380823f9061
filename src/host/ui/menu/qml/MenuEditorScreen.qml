import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Menu

// The Menu page: what guests see on their phones, under tabs by role.
HostPage {
    id: root
    readonly property MenuPageModel model: MenuPageModel {}
    // The menu file work whose progress shows above the tabs.
    property QtObject fileWork: model.fileWork

    title: Texts.hs("Menu")
    subtitle: Texts.hs("Dishes, prices, photos and options guests see on their phones.")
    actions: [
        MenuFileMenu {
            objectName: "menuFileMenu"
            visible: root.model.canManage
            page: root.model
        }
    ]
    // The tabs the role may see: a waiter's tab bar has no manager's tab for keys to reach.
    readonly property var allTabs: [
        {key: "items", icon: "restaurant_menu", manage: false},
        {key: "today", icon: "today", manage: false},
        {key: "groups", icon: "tune", manage: true},
        {key: "promotions", icon: "local_offer", manage: true},
        {key: "qr", icon: "qr_code_2", manage: false}
    ]
    function tabLabel(key) {
        switch (key) {
        case "items": return Texts.hs("Items")
        case "today": return Texts.hs("Today's menu")
        case "groups": return Texts.hs("Option groups")
        case "promotions": return Texts.hs("Promotions")
        }
        return Texts.hs("QR codes")
    }
    // The chosen tab's key, kept when the role changes unless the new role may not see it.
    property string chosenTab: "items"
    readonly property int chosenPage: allTabs.findIndex(tab => tab.key === chosenTab)

    // Made anew for each role, so its tabs never change while it is up.
    header: Loader {
        sourceComponent: root.model.canManage ? managerTabs : waiterTabs
    }
    Component { id: managerTabs; MenuTabs { entries: root.allTabs } }
    Component { id: waiterTabs; MenuTabs { entries: root.allTabs.filter(tab => !tab.manage) } }
    component MenuTabs: TabBar {
        id: tabs
        required property var entries
        objectName: "menuTabs"
        Repeater {
            model: tabs.entries
            HostTab {
                required property var modelData
                objectName: modelData.key + "Tab"
                label: root.tabLabel(modelData.key)
                iconName: modelData.icon
                showIcon: true
                width: implicitWidth
            }
        }
        currentIndex: Math.max(0, entries.findIndex(tab => tab.key === root.chosenTab))
        onCurrentIndexChanged: if (currentIndex >= 0 && currentIndex < entries.length) root.chosenTab = entries[currentIndex].key
        // A tab the new role may not see gives way to the first.
        Component.onCompleted: root.chosenTab = entries[Math.max(0, currentIndex)].key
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
        ProgressLine {
            id: fileProgress
            objectName: "menuFileProgress"
            anchors.left: parent.left
            anchors.right: parent.right
            work: root.fileWork
        }
        StackLayout {
            visible: !root.model.loading && root.model.error === ""
            anchors.fill: parent
            anchors.topMargin: fileProgress.visible ? fileProgress.implicitHeight + 16 : 0
            currentIndex: root.chosenPage
            TabPane { sourceComponent: ItemsTab { page: root.model } }
            TabPane { sourceComponent: TodayTab { page: root.model } }
            TabPane { sourceComponent: GroupsTab { page: root.model } }
            TabPane { sourceComponent: PromotionsTab {} }
            TabPane { sourceComponent: QrScreen {} }
        }
    }
}
