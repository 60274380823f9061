import QtQuick
import Ostrel.Kit
import Ostrel.Social

// The on/off switch of a panel's header over one guest setting; none while the settings load.
SwitchField {
    id: root
    objectName: "sectionSwitch"
    property SocialPageModel model
    property string field
    visible: model.loaded
    value: model.switches[field] === true
    editable: model.canManage
    onToggledTo: on => model.turn(root, field, on)
}
