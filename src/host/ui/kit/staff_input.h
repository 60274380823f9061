#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>

namespace ostrel {

// Whether staff are using the window: a pointer, key or touch from the window system within the
// quiet time (two minutes). Only input counts, not what the program makes move by itself, so a
// window nobody touches comes to rest.
class StaffInput : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool recent READ recent NOTIFY recentChanged)

public:
    explicit StaffInput(QObject* parent);
    // The process's one watcher; the quiet time in seconds may be shortened at start through
    // OSTREL_QUIET_SECONDS (the end-to-end tests and the idle benchmark do).
    [[nodiscard]] static StaffInput& instance();

    [[nodiscard]] bool recent() const { return m_recent; }
    void setQuietTime(std::chrono::milliseconds quiet);
    void noteInput();

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void recentChanged();

private:
    void checkQuiet();

    std::chrono::milliseconds m_quietTime = std::chrono::minutes(2);
    QElapsedTimer m_sinceInput;
    QTimer m_quiet;
    bool m_recent = true;
};

} // namespace ostrel
