import QtQuick
import QtQuick.Controls
import Ostrel.Kit

HostPage {
    title: Texts.hs("Orders")
    subtitle: Texts.hs("{n, plural, one{# dish} other{# dishes}}", {n: 3})
    scroll: true
    actions: [
        TextButton { text: Texts.hs("Cancel") },
        FilledButton { text: Texts.hs("OK") }
    ]
    body: SectionGrid {
        sections: [
            HostSection {
                title: Texts.hs("Orders")
                subtitle: Texts.hs("No day chosen means every day.")
                KeyValueRow { label: Texts.hs("Bill"); value: "12 500" }
                KeyValueRow { label: Texts.hs("Water"); value: "2"; muted: true }
                KeyValueRow { label: Texts.hs("Celebration"); value: "45 000"; emphasis: true }
            },
            HostSection {
                title: Texts.hs("Staff screen language")
                StaffLanguageToggle {}
                SwitchField { label: Texts.hs("Percent"); value: true }
                SwitchField { label: Texts.hs("Fixed amount"); editable: false }
            },
            HostSection {
                title: Texts.hs("Ready")
                Row {
                    spacing: 8
                    StatusPill { label: Texts.hs("New"); tone: Theme.lineStatusColor("pending") }
                    StatusPill { label: Texts.hs("Ready"); tone: Theme.lineStatusColor("ready"); icon: "check" }
                    StatusPill { label: Texts.hs("Cancelled"); tone: Theme.lineStatusColor("cancelled"); textColor: "white"; dense: true }
                    TableAvatar { label: "T4" }
                    TableAvatar { icon: "room_service"; tone: Theme.error }
                }
            }
        ]
    }
}
