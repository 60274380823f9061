// Long staff work, one at a time, with how far it has come.
#include "host/ui/kit/work_progress.h"

#include "host/ui/kit/busy_state.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>

namespace ostrel {

QCoro::Task<> WorkProgress::run(std::function<QCoro::Task<>(Steps)> work)
{
    // Tested and set before the first co_await, so a second call finds the flag up.
    if (m_running)
        co_return;
    QPointer<WorkProgress> self(this);
    const int run = ++m_run;
    m_running = true;
    Q_EMIT changed();
    // The destructor runs on every way out, a thrown failure included. Declared after `self`, it
    // is destroyed first, so its reference stays good.
    struct Finish {
        QPointer<WorkProgress>& work;
        ~Finish()
        {
            if (work)
                work->finish();
        }
    } finish{self};
    Steps steps{.show = [self](const QString& text) {
                    if (self)
                        self->show(text);
                },
                // Called from the work's thread: the step reaches this object on its own.
                .progress = [self, run](std::int64_t done, std::int64_t total) {
                    // Posted to the application, so `self` is tested on the application's thread
                    // and not on the work's.
                    QMetaObject::invokeMethod(
                        QCoreApplication::instance(),
                        [self, run, done, total] {
                            if (self)
                                self->advance(run, done, total);
                        },
                        Qt::QueuedConnection);
                }};
    QElapsedTimer since;
    since.start();
    auto working = work(std::move(steps));
    co_await working;
    // `running` stays true during this hold, so a start within it is still turned away.
    if (self) {
        auto holding = restOfDoubleClick(since);
        co_await holding;
    }
}

void WorkProgress::show(const QString& text)
{
    m_text = text;
    m_fraction = -1;
    Q_EMIT changed();
}

void WorkProgress::advance(int run, std::int64_t done, std::int64_t total)
{
    // A total of zero or less would give no usable fraction, so the last one stays.
    if (run != m_run || !m_running || total <= 0)
        return;
    m_fraction = std::clamp(double(done) / double(total), 0.0, 1.0);
    Q_EMIT changed();
}

void WorkProgress::finish()
{
    // If run 1 ends, m_run becomes 2 and the next run is 3, so a late report from 1 matches
    // neither.
    ++m_run;
    m_running = false;
    m_text.clear();
    m_fraction = -1;
    Q_EMIT changed();
}

} // namespace ostrel
