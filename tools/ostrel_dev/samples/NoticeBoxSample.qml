import QtQuick
import Ostrel.Kit

Column {
    padding: 24
    spacing: 16
    width: 640
    NoticeBox { width: 560; icon: "info"; text: Texts.hs("Saved. Guests see the change now.") }
    NoticeBox { width: 560; icon: "warning"; tone: Theme.error; text: Texts.hs("The disk is full. Free some space and try again.") }
    MutedText { text: Texts.timeAgo(new Date(Date.now() - 61 * 60 * 1000)) }
    MutedText { small: true; text: Texts.dateTimeText(new Date(2026, 11, 14, 9, 5)) }
}
