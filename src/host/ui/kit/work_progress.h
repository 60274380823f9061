#pragma once

#include "core/async/progress.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace ostrel {

// Long work that staff start, one at a time, and how far it has come: the screen shows `text`
// with a bar while it runs and binds its buttons to `running`. The work reports its steps from
// any thread; the fraction is -1 until it can tell.
class WorkProgress : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(double fraction READ fraction NOTIFY changed)

public:
    using QObject::QObject;

    [[nodiscard]] bool running() const { return m_running; }
    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] double fraction() const { return m_fraction; }

    // What the work is handed: `show` puts its text up (nothing shows before, so the work may ask
    // first), `progress` reports its steps from any thread.
    struct Steps {
        std::function<void(const QString& text)> show = [](const QString&) {};
        Progress progress;
    };
    // Runs the work; a second start while one runs does nothing. Failures pass to the caller.
    QCoro::Task<> run(std::function<QCoro::Task<>(Steps)> work);

Q_SIGNALS:
    void changed();

private:
    void show(const QString& text);
    void advance(int run, std::int64_t done, std::int64_t total);
    void finish();

    bool m_running = false;
    QString m_text;
    double m_fraction = -1;
    // Reports queued by a finished run are dropped.
    int m_run = 0;
};

} // namespace ostrel
