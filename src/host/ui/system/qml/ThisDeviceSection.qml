import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.System

// What belongs to this computer, not to the restaurant: the staff language, light or dark and
// the colours. Kept in this computer's preferences and applied at once.
HostSection {
    id: root
    property ThisDeviceModel model: ThisDeviceModel {}

    title: Texts.hs("This device")

    ColumnLayout {
        spacing: 20

        DeviceRow {
            Layout.fillWidth: true
            icon: "translate"
            title: Texts.hs("Staff screen language")
            StaffLanguageToggle {}
        }
        DeviceRow {
            Layout.fillWidth: true
            icon: "contrast"
            title: Texts.hs("Appearance")
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: root.model.appearances
                    ChoiceChip {
                        required property var modelData
                        objectName: "appearance_" + modelData.name
                        text: modelData.label
                        iconName: modelData.icon
                        selected: root.model.appearance === modelData.name
                        onClicked: root.model.setAppearance(modelData.name)
                    }
                }
            }
        }
        DeviceRow {
            Layout.fillWidth: true
            icon: "palette"
            title: Texts.hs("Colour theme")
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: root.model.palettes
                    ChoiceChip {
                        required property var modelData
                        objectName: "palette_" + modelData.name
                        text: modelData.label
                        disc: modelData.seed
                        selected: root.model.palette === modelData.name
                        onClicked: root.model.setPalette(modelData.name)
                    }
                }
            }
        }
        DeviceRow {
            Layout.fillWidth: true
            icon: "point_of_sale"
            title: Texts.hs("Keep this computer on")
            hint: Texts.hs("Keep it on and connected to the restaurant network. If it is off, tables cannot order.")
        }
    }
}
