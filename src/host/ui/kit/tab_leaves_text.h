#pragma once

#include <QObject>

namespace ostrel {

// Tab in a multi-line field moves to the next field, as it does everywhere else: no staff text
// wants a tab character, and a field that swallowed Tab would trap keyboard users.
class TabLeavesText : public QObject {
public:
    // Watches the application's events from now on; once is enough for every engine.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace ostrel
