// The problems card over the error log.
#include "host/ui/system/problems_model.h"

#include "core/async/background.h"
#include "core/async/task.h"
#include "host/services/staff/error_log.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/kit/error_text.h"
#include "host/ui/kit/guard.h"
#include "host/ui/kit/screen_action.h"
#include "host/ui/system/system_rules.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ostrel {

// Shows the tail of the error log and lets a screen reload, copy or clear it. Loads from the
// constructor, refresh() and the end of clearLog() go through read(), which works in the
// background and then publishes its text in m_text. Loads may overlap, so m_reading decides which
// one may publish. The coroutines hold a QPointer to the model, because it can be destroyed while
// they wait.
ProblemsModel::ProblemsModel(QObject* parent) : ProblemsModel(ErrorLog::instance(), parent) {}

ProblemsModel::ProblemsModel(ErrorLog* log, QObject* parent) : QObject(parent), m_log(log)
{
    refresh();
}

void ProblemsModel::refresh()
{
    spawn(read());
}

QCoro::Task<> ProblemsModel::read()
{
    QPointer<ProblemsModel> self(this);
    // If read 2 starts while read 1 is still waiting, read 1 later finds m_reading at 2 and drops
    // its text, so an older result can't overwrite a newer one.
    const int generation = ++m_reading;
    QString text;
    if (m_log) {
        try {
            // The lambda captures the log pointer and not this, so the background work touches no
            // member of the model.
            auto loading = inBackground([log = m_log] { return problemsText(log->read()); });
            text = co_await loading;
        } catch (...) {
            logUnshownError(std::current_exception());
        }
    }
    // self is tested first because the other tests read members. After a failed read text is still
    // empty, so it replaces what was shown before.
    if (!self || self->m_reading != generation || self->m_text == text)
        co_return;
    self->m_text = text;
    Q_EMIT self->changed();
}

void ProblemsModel::copy(QQuickItem* context) const
{
    QGuiApplication::clipboard()->setText(m_text);
    showToast(context, hs(QStringLiteral("Copied")), QStringLiteral("content_copy"));
}

void ProblemsModel::clear(QQuickItem* context)
{
    runAction(this, QStringLiteral("clear"), [=, this] { return clearLog(context); });
}

QCoro::Task<> ProblemsModel::clearLog(QPointer<QQuickItem> context)
{
    QPointer<ProblemsModel> self(this);
    auto asking = confirm(context, hs(QStringLiteral("Clear the problems log?")), {}, hs(QStringLiteral("Clear")));
    if (!co_await asking || !self)
        co_return;
    if (m_log) {
        auto clearing = m_log->clear();
        co_await clearing;
    }
    if (!self)
        co_return;
    // Reading again, instead of just emptying m_text, shows entries logged since the clearing too.
    auto reading = self->read();
    co_await reading;
}

} // namespace ostrel
