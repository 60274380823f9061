import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Host
import Ostrel.Reports
import Ostrel.Settings

// The restaurant's name, logo, currency, menu languages and bill footer, saved together.
HostSection {
    id: root
    property RestaurantForm form: RestaurantForm {}
    readonly property bool editable: form.canManage
    title: Texts.hs("Restaurant")
    visible: form.loaded

    ColumnLayout {
        spacing: 16

        NoticeBox {
            objectName: "restaurantProblem"
            visible: root.form.problem !== ""
            Layout.fillWidth: true
            icon: "error"
            tone: Theme.error
            text: root.form.problem
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            FormField {
                objectName: "restaurantName"
                Layout.fillWidth: true
                label: Texts.hs("Name")
                text: root.form.name
                enabled: root.editable
                onEdited: text => root.form.name = text
            }
            Image {
                visible: root.form.logo.toString() !== ""
                Layout.preferredWidth: 48
                Layout.preferredHeight: 48
                Layout.alignment: Qt.AlignBottom
                source: root.form.logo
                sourceSize: Qt.size(96, 96)
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
            OutlinedButton {
                Layout.alignment: Qt.AlignBottom
                iconName: "image"
                text: root.form.logo.toString() !== "" ? Texts.hs("Change logo") : Texts.hs("Add logo")
                enabled: root.editable
                onClicked: root.logoDialog.open()
            }
            TextButton {
                visible: root.form.logo.toString() !== ""
                Layout.alignment: Qt.AlignBottom
                text: Texts.hs("Remove")
                enabled: root.editable
                onClicked: root.form.removeLogo()
            }
        }

        Flow {
            Layout.fillWidth: true
            spacing: 12
            Column {
                spacing: 4
                Label {
                    textFormat: Text.PlainText
                    text: Texts.hs("Currency")
                    font.pixelSize: Theme.labelLarge
                    font.weight: Font.Medium
                    color: Theme.onSurface
                }
                PlainComboBox {
                    objectName: "currency"
                    width: 160
                    enabled: root.editable
                    model: root.form.currencies
                    textRole: "text"
                    valueRole: "code"
                    currentIndex: root.form.currencyIndex
                    onActivated: root.form.pickCurrency(currentValue)
                }
            }
            FormField {
                objectName: "symbol"
                width: 120
                label: Texts.hs("Symbol")
                text: root.form.symbol
                enabled: root.editable
                onEdited: text => root.form.symbol = text
            }
            SwitchField {
                label: Texts.hs("Symbol before the amount")
                value: root.form.symbolFirst
                editable: root.editable
                onToggledTo: value => root.form.symbolFirst = value
            }
        }
        MutedText {
            objectName: "priceExample"
            Layout.fillWidth: true
            text: root.form.priceExample
        }
        MutedText {
            Layout.fillWidth: true
            text: Texts.hs("No tax or service charge is added to menu prices, so enter the final price guests pay, with any tax included. Tax receipts come from your own till or fiscal device.")
        }

        Flow {
            Layout.fillWidth: true
            spacing: 12
            Column {
                width: Math.min(320, parent.width)
                spacing: 4
                Label {
                    textFormat: Text.PlainText
                    text: Texts.hs("Menu languages")
                    font.pixelSize: Theme.labelLarge
                    font.weight: Font.Medium
                    color: Theme.onSurface
                }
                AbstractButton {
                    id: languagesField
                    objectName: "menuLanguages"
                    width: parent.width
                    implicitHeight: 48
                    enabled: root.editable
                    leftPadding: 12
                    rightPadding: 8
                    onClicked: languagesMenu.opened ? languagesMenu.close() : languagesMenu.open()
                    contentItem: RowLayout {
                        spacing: 4
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: root.form.chosenNames
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pixelSize: Theme.bodyLarge
                            color: languagesField.enabled ? Theme.onSurface : Theme.disabled
                        }
                        Icon {
                            name: "arrow_drop_down"
                            size: 24
                            color: languagesField.enabled ? Theme.onSurface : Theme.disabled
                        }
                    }
                    background: Rectangle {
                        radius: 4
                        color: "transparent"
                        border.width: languagesMenu.opened ? 2 : 1
                        border.color: !languagesField.enabled ? Theme.disabled : languagesMenu.opened ? Theme.primary : Theme.outline
                    }
                    // Ticking keeps the list open, so several languages can be ticked in one go.
                    DropList {
                        id: languagesMenu
                        objectName: "languagesList"
                        // By position, so ticking keeps the entries and the keys' place among them.
                        Repeater {
                            model: root.form.languages.length
                            PlainCheckDelegate {
                                required property int index
                                readonly property var language: root.form.languages[index]
                                objectName: "language-" + language.code
                                text: language.name
                                checkable: false
                                checked: language.checked
                                onClicked: root.form.toggleLanguage(language.code)
                            }
                        }
                    }
                }
            }
            Column {
                width: Math.min(320, parent.width)
                spacing: 4
                Label {
                    textFormat: Text.PlainText
                    width: parent.width
                    text: Texts.hs("Language the guest menu starts in")
                    elide: Text.ElideRight
                    font.pixelSize: Theme.labelLarge
                    font.weight: Font.Medium
                    color: Theme.onSurface
                }
                PlainComboBox {
                    objectName: "startLanguage"
                    width: parent.width
                    enabled: root.editable
                    model: root.form.startChoices
                    textRole: "name"
                    valueRole: "code"
                    currentIndex: root.form.startIndex
                    onActivated: root.form.setStartLanguage(currentValue)
                }
            }
        }

        Column {
            Layout.fillWidth: true
            spacing: 4
            Label {
                textFormat: Text.PlainText
                text: Texts.hs("Extra lines at the bottom of bills (optional)")
                font.pixelSize: Theme.labelLarge
                font.weight: Font.Medium
                color: Theme.onSurface
            }
            TextArea {
                id: footerArea
                textFormat: TextEdit.PlainText
                objectName: "billFooter"
                width: parent.width
                enabled: root.editable
                text: root.form.billFooter
                wrapMode: TextEdit.Wrap
                readonly property real lineHeight: fontMetrics.lineSpacing
                height: Math.max(2, Math.min(4, lineCount)) * lineHeight + topPadding + bottomPadding
                onTextChanged: if (activeFocus) root.form.billFooter = text
                FontMetrics { id: fontMetrics; font: footerArea.font }
            }
            MutedText {
                width: parent.width
                small: true
                text: Texts.hs("For example your address or tax number.")
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            FilledButton {
                objectName: "saveRestaurant"
                text: Texts.hs("Save")
                enabled: root.editable
                onClicked: root.form.save(root)
            }
        }
    }

    property FileDialog logoDialog: FileDialog {
        title: Texts.hs("Choose picture file")
        nameFilters: [Texts.hs("Pictures") + " (*.jpg *.jpeg *.png *.webp *.bmp)"]
        onAccepted: root.form.chooseLogo(root, selectedFile)
    }
}
