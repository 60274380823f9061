import QtQuick
import Ostrel.Kit

// One tab of the Settings page: its description and its sections, made by type name so that
// sections of other modules join by their entry in the tab list.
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
        for (const type of tab.sections) {
            const dot = type.lastIndexOf(".")
            made.push(Qt.createQmlObject("import " + type.slice(0, dot) + "\n" + type.slice(dot + 1) + " {}\n", grid, type))
        }
        grid.sections = made
    }
}
