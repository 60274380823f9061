import QtQuick
import Ostrel.Kit

// One tab of the Settings page: its description and its sections, made by type name so that
// sections of other modules join by their entry in the tab list; a section handed the member's
// permission gets it as its `canManage`.
HostTabBody {
    id: root
    property var tab
    description: tab ? tab.description : ""
    scroll: true
    body: SectionGrid {
        id: grid
        objectName: "sectionGrid"
    }
    Component.onCompleted: {
        const made = []
        for (const section of tab.sections) {
            const dot = section.type.lastIndexOf(".")
            const item = Qt.createQmlObject("import " + section.type.slice(0, dot) + "\n" + section.type.slice(dot + 1) + " {}\n",
                                            grid, section.type)
            if (section.canManage !== undefined)
                item.canManage = section.canManage
            made.push(item)
        }
        grid.sections = made
    }
}
