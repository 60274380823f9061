import QtQuick
import Ostrel.Kit

// The staff language of this computer; choosing one rebuilds every screen in it.
StaffLanguageDropdown {
    code: Texts.language
    onChosen: code => Texts.language = code
}
