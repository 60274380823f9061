#pragma once

#include <QObject>

namespace ostrel {

// Selected text in every field shows in the theme's selection pair (on-primary on primary), in
// light and dark alike: the style's own pair keeps white text on a pale primary in dark mode.
class SelectionColours : public QObject {
public:
    // Watches the application's events from now on; once is enough for every engine.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace ostrel
