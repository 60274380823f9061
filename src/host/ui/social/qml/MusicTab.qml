import QtQuick
import Ostrel.Kit
import Ostrel.Social

// The song queue beside where the music plays and comes from.
HostTabBody {
    id: root
    property SocialPageModel model

    description: Texts.hs("What plays now and next, and where the music comes from.")
    body: PanelRow {
        fill: true
        panels: [
            SongRequestsSection { page: root.model },
            MusicSection { canManage: root.model.canManage }
        ]
    }
}
