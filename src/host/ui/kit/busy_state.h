#pragma once

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QJSValue>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>

namespace ostrel {

// One action of a dialog or panel at a time: a second press while one runs is dropped. The
// action's failure is shown through guard; the screen binds its buttons to `busy`.
// Waits out the rest of a double click begun when `since` started: a quick action (a loopback
// printer, a table added in memory) ends before the second click lands, and that click still
// belongs to the same press.
QCoro::Task<> restOfDoubleClick(QElapsedTimer since);
// What is left of that double click; zero once it is over.
[[nodiscard]] std::chrono::milliseconds doubleClickLeft(const QElapsedTimer& since);

class BusyState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    using QObject::QObject;

    [[nodiscard]] bool busy() const { return m_busy; }
    // Completes when the action has ended, or at once when one is already running.
    QCoro::Task<> runBusy(std::function<QCoro::Task<>()> action);
    // The same for a script function; when it returns a promise, the action ends once that settles.
    Q_INVOKABLE void run(const QJSValue& action);

Q_SIGNALS:
    void busyChanged();

private:
    void setBusy(bool busy);

    bool m_busy = false;
};

} // namespace ostrel
