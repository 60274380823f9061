import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// One page of the dish editor: its content in a scrolling column.
ScrollView {
    id: root
    default property alias content: column.data
    contentWidth: availableWidth
    contentHeight: column.implicitHeight + 60
    ColumnLayout {
        id: column
        x: 24
        y: 20
        width: root.availableWidth - 48
        spacing: 12
    }
}
