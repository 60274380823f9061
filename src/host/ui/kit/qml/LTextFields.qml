import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// One text in every menu language: the first language always shown, the others on request.
// Languages the value holds beyond the menu's are kept in every change though not shown.
Column {
    id: root
    property string fieldWord
    property var languages: []
    property var value: ({})
    property bool required: false
    property int lines: 1
    property bool open: false
    // Set when staff first press "Save": from then on the check's message shows.
    property bool checking: false
    // Language code to text, made once from the starting value.
    property var texts: ({})
    readonly property var codes: {
        const list = languages.slice()
        for (const code in value)
            if (list.indexOf(code) < 0)
                list.push(code)
        return list
    }
    readonly property int otherFilled: {
        let filled = 0
        for (let i = 1; i < languages.length; ++i)
            if ((texts[languages[i]] || "").trim() !== "")
                ++filled
        return filled
    }
    readonly property string check: {
        if (!required)
            return ""
        for (const code of codes)
            if ((texts[code] || "").trim() !== "")
                return ""
        return Texts.hs("{what}: fill in at least one language", {what: fieldWord})
    }
    signal edited(var value)
    spacing: 12
    visible: languages.length > 0

    Component.onCompleted: {
        const start = {}
        for (const code of codes)
            start[code] = value[code] || ""
        texts = start
    }

    function typed(code, text) {
        const next = Object.assign({}, texts)
        next[code] = text
        texts = next
        const out = {}
        for (const c of codes)
            if ((next[c] || "").trim() !== "")
                out[c] = next[c].trim()
        edited(out)
    }

    Repeater {
        model: root.languages
        Column {
            id: slot
            required property string modelData
            required property int index
            visible: index === 0 || root.open
            width: root.width
            spacing: 4

            // Stays above the field while it holds text, so a filled field still says what it is.
            MutedText {
                width: parent.width
                small: true
                textFormat: Text.PlainText
                text: root.fieldWord + " · " + Texts.languageName(slot.modelData)
            }
            Loader {
                width: parent.width
                sourceComponent: root.lines > 1 ? manyLines : oneLine
            }
            Label {
                visible: slot.index === 0 && root.checking && root.check !== ""
                width: parent.width
                text: root.check
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.error
                font.pixelSize: Theme.bodySmall
            }

            Component {
                id: oneLine
                TextField {
                    objectName: "field-" + slot.modelData
                    text: root.texts[slot.modelData] || ""
                    onTextEdited: root.typed(slot.modelData, text)
                }
            }
            // Enter starts a new line here, as in every multi-line field.
            Component {
                id: manyLines
                TextArea {
                    id: area
                    textFormat: TextEdit.PlainText
                    objectName: "field-" + slot.modelData
                    text: root.texts[slot.modelData] || ""
                    wrapMode: TextEdit.Wrap
                    height: Math.max(implicitHeight, root.lines * metrics.lineSpacing + topPadding + bottomPadding)
                    onTextChanged: if (activeFocus) root.typed(slot.modelData, text)
                    FontMetrics {
                        id: metrics
                        font: area.font
                    }
                }
            }
        }
    }
    TextButton {
        visible: root.languages.length > 1
        text: root.open ? Texts.hs("Hide other languages")
                        : Texts.hs("Other languages ({filled} of {total})", {filled: root.otherFilled, total: root.languages.length - 1})
        onClicked: root.open = !root.open
    }
}
