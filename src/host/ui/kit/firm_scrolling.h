#pragma once

#include <QObject>

namespace ostrel {

// The scrolling of the whole application stops hard at the ends: every list, flickable and
// scroll view that still has Qt's overshooting default is made to clamp before it first moves.
class FirmScrolling : public QObject {
public:
    // Watches the application's events from now on; once is enough for every engine.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace ostrel
