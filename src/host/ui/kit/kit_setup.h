#pragma once

class QQmlEngine;

namespace ostrel {

// Before any control is made: the Material style as the base of the kit's own controls.
void useKitStyle();
// Gives an engine what the kit's controls need: the QR pictures, a network of local files only,
// scrolling that stops hard at the ends, and the theme's light or dark and reduced motion following the desktop's wishes, also when
// they change while it runs.
void setUpKit(QQmlEngine& engine);

} // namespace ostrel
