import QtQuick
import Ostrel.Kit

Row {
    padding: 24
    spacing: 24
    OstrelLogo { width: 22; height: 22 }
    OstrelLogo { width: 96; height: 96 }
    OstrelLogo { width: 96; height: 96; phase: 0.64 }
    LinkQr { link: "http://192.168.1.20/m/4F7KQ2"; size: 120 }
    StaffLanguageDropdown { code: "fr"; editable: false }
}
