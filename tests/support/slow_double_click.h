#pragma once

#include <QGuiApplication>
#include <QStyleHints>

namespace ostrel::test {

// Double clicks as slow as a hesitant hand's while it lives, so that a quick action (a loopback
// printer) surely ends between the two clicks of one double click.
class SlowDoubleClick {
public:
    explicit SlowDoubleClick(int interval = kInterval) { QGuiApplication::styleHints()->setMouseDoubleClickInterval(interval); }
    ~SlowDoubleClick() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(m_saved); }
    SlowDoubleClick(const SlowDoubleClick&) = delete;
    SlowDoubleClick& operator=(const SlowDoubleClick&) = delete;

    static constexpr int kInterval = 4000;

private:
    int m_saved = QGuiApplication::styleHints()->mouseDoubleClickInterval();
};

} // namespace ostrel::test
