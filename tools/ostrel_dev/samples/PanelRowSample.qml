import QtQuick
import Ostrel.Kit

HostPage {
    title: Texts.hs("Orders")
    body: PanelRow {
        fill: true
        flex: [2, 1]
        panels: [
            HostPanel {
                title: Texts.hs("Orders")
                subtitle: Texts.hs("just now")
                trailing: StatusPill { label: Texts.hs("New"); tone: Theme.lineStatusColor("pending"); dense: true }
                emptyText: Texts.hs("No day chosen means every day.")
            },
            HostPanel {
                title: Texts.hs("Bill")
                child: EmptyState {
                    icon: "receipt_long"
                    title: Texts.hs("Bill")
                    message: Texts.hs("Saved. Guests see the change now.")
                }
            }
        ]
    }
}
