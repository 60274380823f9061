import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Host

// The first screen of a new installation: the restaurant, its menu languages and the owner.
Item {
    id: root

    SetupForm { id: form }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 64
            color: Theme.card
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 24
                anchors.rightMargin: 16
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: Texts.hs("Set up your restaurant")
                    elide: Text.ElideRight
                    font.pixelSize: Theme.titleLarge
                    font.weight: Font.DemiBold
                    color: Theme.onSurface
                }
                StaffLanguageToggle {}
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.outlineVariant
            }
        }

        ScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth

            Column {
                id: body
                width: Math.min(680, scroll.availableWidth - 64)
                x: (scroll.availableWidth - width) / 2
                topPadding: 32
                bottomPadding: 32
                spacing: 24

                HostSection {
                    width: parent.width
                    title: Texts.hs("Restaurant")

                    FormField {
                        label: Texts.hs("Restaurant name")
                        error: form.restaurantNameError
                        onEdited: text => form.restaurantName = text
                    }
                    Item { height: 16 }
                    FormField {
                        label: Texts.hs("Number of tables")
                        help: Texts.hs("You can rename, add or remove tables later")
                        error: form.tablesError
                        digits: true
                        text: form.tables
                        field.maximumLength: 3
                        field.validator: RegularExpressionValidator { regularExpression: /[0-9]{0,3}/ }
                        onEdited: text => form.tables = text
                    }
                    Item { height: 16 }
                    Column {
                        spacing: 4
                        Label {
                            textFormat: Text.PlainText
                            text: Texts.hs("Currency")
                            font.pixelSize: Theme.labelLarge
                            font.weight: Font.Medium
                            color: Theme.onSurface
                        }
                        ControlFrame {
                            width: parent.width
                            PlainComboBox {
                                flat: true
                                model: form.currencyNames
                                currentIndex: form.currencyIndex
                                onActivated: index => form.currencyIndex = index
                            }
                        }
                        MutedText {
                            width: parent.width
                            small: true
                            text: form.priceExample
                        }
                    }
                    Item { height: 8 }
                    MutedText {
                        small: true
                        text: Texts.hs("No tax or service charge is added to menu prices, so enter the final price guests pay, with any tax included. Tax receipts come from your own till or fiscal device.")
                    }
                    Item { height: 16 }
                    Label {
                        textFormat: Text.PlainText
                        text: Texts.hs("Menu languages")
                        font.pixelSize: Theme.titleMedium
                        font.weight: Font.DemiBold
                        color: Theme.onSurface
                    }
                    Item { height: 8 }
                    Flow {
                        spacing: 8
                        Repeater {
                            model: form.languageChoices
                            KitChip {
                                required property var modelData
                                text: modelData.name
                                selected: form.chosenLanguages.indexOf(modelData.code) >= 0
                                onClicked: form.toggleLanguage(modelData.code)
                            }
                        }
                    }
                    Item { height: 8 }
                    Column {
                        SwitchField {
                            width: parent.width
                            label: Texts.hs("Add a sample menu")
                            value: form.sampleMenu
                            onToggledTo: on => form.sampleMenu = on
                        }
                        MutedText {
                            width: parent.width
                            leftPadding: 8
                            small: true
                            text: Texts.hs("A sample menu of 24 Mongolian dishes with photos, to try things out. Edit or delete them later. Leave it off if your guests should not see them.")
                        }
                    }
                }

                HostSection {
                    width: parent.width
                    title: Texts.hs("Owner account")

                    FormField {
                        label: Texts.hs("Your name")
                        limit: form.ownerNameLimit
                        error: form.ownerNameError
                        onEdited: text => form.ownerName = text
                    }
                    Item { height: 16 }
                    FormField {
                        label: Texts.hs("PIN (4–6 digits)")
                        error: form.pinError
                        secret: true
                        digits: true
                        onEdited: text => form.pin = text
                    }
                    Item { height: 16 }
                    FormField {
                        label: Texts.hs("Repeat PIN")
                        error: form.repeatPinError
                        secret: true
                        digits: true
                        onEdited: text => form.repeatPin = text
                    }
                }

                RowLayout {
                    width: parent.width
                    Item { Layout.fillWidth: true }
                    FilledButton {
                        enabled: !form.saving
                        text: Texts.hs("Finish setup")
                        leftPadding: 48
                        onClicked: {
                            form.save()
                            Qt.callLater(() => PageLayout.revealFirstProblem(scroll, body))
                        }
                        Icon {
                            visible: !form.saving
                            x: 16
                            anchors.verticalCenter: parent.verticalCenter
                            name: "check"
                            size: 20
                            color: Theme.primary
                        }
                        BusyIndicator {
                            visible: form.saving
                            running: form.saving
                            x: 14
                            anchors.verticalCenter: parent.verticalCenter
                            width: 24
                            height: 24
                        }
                    }
                }
            }
        }
    }
}
