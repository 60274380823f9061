#pragma once

class QQmlEngine;

namespace ostrel {

// Before any control is made: the Material style as the base of the kit's own controls.
void useKitStyle();
// Gives an engine what the kit's controls need: the QR pictures, and the theme's light or dark
// from the desktop's wish where it has one.
void setUpKit(QQmlEngine& engine);

} // namespace ostrel
