// The update client the screens share, the updates card and the install part.
#include "host/ui/system/update_models.h"

#include "core/async/error_hook.h"
#include "core/async/task.h"
#include "host/services/staff/error_log.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/kit/qml_singleton.h"
#include "host/ui/kit/screen_action.h"

#include <QCoro/QCoroTimer>
#include <QDir>

namespace ostrel {

// Finds updates, remembers the one found and takes it through download and hand-over.
// AvailableUpdate is the shared state: its timers and the card's check both end in check(), and
// setUpdate() announces a new result, which both models forward as their own changed signal.
// UpdatesModel follows the steps of a requested check, while its InstallUpdateModel asks the user,
// downloads and hands over the file through the same service. The coroutines may outlive the
// objects that start them, so after a wait they test a QPointer before using the models.
AvailableUpdate::AvailableUpdate(QObject* parent) : QObject(parent), m_service(std::make_shared<UpdateService>()) {}

// This and instance() ask the same helper, so QML and C++ work with one object.
AvailableUpdate* AvailableUpdate::create(QQmlEngine*, QJSEngine*)
{
    return cppOwnedSingleton<AvailableUpdate>();
}

AvailableUpdate& AvailableUpdate::instance()
{
    return *cppOwnedSingleton<AvailableUpdate>();
}

void AvailableUpdate::setService(std::shared_ptr<UpdateService> service)
{
    // Checks and downloads under way hold their own shared pointer to the old client, so replacing
    // it here doesn't destroy it under them; later ones use the new client.
    m_service = std::move(service);
}

void AvailableUpdate::startChecking(const Timers& timers)
{
    // Both timers count from this call, so the quiet checks fall at one minute, six hours, twelve
    // hours and so on, not six hours after the first one. Calling this again replaces the earlier
    // timers.
    m_first = timers();
    m_repeat = timers();
    m_first->start(kFirstCheck, [this] { checkQuietly(); });
    m_repeat->start(kCheckEvery, [this] { checkQuietly(); }, true);
}

void AvailableUpdate::stopChecking()
{
    m_first.reset();
    m_repeat.reset();
}

void AvailableUpdate::setUpdate(std::optional<AppUpdate> update)
{
    // A repeated check that finds the same update emits nothing, so the screens don't read
    // everything again.
    if (m_update == update)
        return;
    m_update = std::move(update);
    Q_EMIT changed();
}

QCoro::Task<std::optional<AppUpdate>> AvailableUpdate::check()
{
    QPointer<AvailableUpdate> self(this);
    // This copy keeps the client alive during the wait, even if setService() replaces it or this
    // object goes.
    const std::shared_ptr<UpdateService> client = m_service;
    auto checking = client->check();
    std::optional<AppUpdate> found = co_await checking;
    // The result still goes to the caller when this object is gone; it just isn't stored.
    if (self)
        self->setUpdate(found);
    co_return found;
}

void AvailableUpdate::checkQuietly()
{
    // The lambda takes the object as a parameter and not as a capture: parameters are copied into
    // the coroutine's frame, while captures live in the temporary lambda, which is gone once this
    // statement ends.
    spawn([](AvailableUpdate* self) -> QCoro::Task<> {
        try {
            auto checking = self->check();
            co_await checking;
        } catch (...) {
            // A failed automatic check changes nothing.
        }
    }(this));
}

UpdatesModel::UpdatesModel(QObject* parent) : UpdatesModel(AvailableUpdate::instance(), parent) {}

// The install part is a child of this object and is deleted with it.
UpdatesModel::UpdatesModel(AvailableUpdate& available, QObject* parent)
    : QObject(parent), m_available(available), m_install(new InstallUpdateModel(available, this))
{
    // hasUpdate reads through to the shared object, so its changes have to be announced here as
    // well, also when a timer's check found the update.
    connect(&available, &AvailableUpdate::changed, this, &UpdatesModel::changed);
}

QString UpdatesModel::message() const
{
    switch (m_step) {
    case Step::idle:
        return {};
    case Step::checking:
        return hs(QStringLiteral("Checking…"));
    case Step::newest:
        return hs(QStringLiteral("You have the newest version."));
    case Step::offline:
        return installFailureText(InstallFailure::offline, 0);
    }
    return {};
}

void UpdatesModel::setStep(Step step)
{
    m_step = step;
    Q_EMIT changed();
}

void UpdatesModel::check()
{
    spawn(runCheck());
}

QCoro::Task<> UpdatesModel::runCheck()
{
    QPointer<UpdatesModel> self(this);
    setStep(Step::checking);
    Step next = Step::offline;
    try {
        auto checking = m_available.check();
        const std::optional<AppUpdate> found = co_await checking;
        // A found update goes back to idle, where message() is empty and hasUpdate tells the news;
        // only a check that found nothing says so in words.
        next = found ? Step::idle : Step::newest;
    } catch (...) {
        // Every failure of the check, whatever its cause, is shown as the offline message.
        next = Step::offline;
    }
    if (self)
        self->setStep(next);
}

InstallUpdateModel::InstallUpdateModel(QObject* parent) : InstallUpdateModel(AvailableUpdate::instance(), parent) {}

InstallUpdateModel::InstallUpdateModel(AvailableUpdate& available, QObject* parent)
    : QObject(parent), m_available(available)
{
    connect(&available, &AvailableUpdate::changed, this, &InstallUpdateModel::changed);
}

QString InstallUpdateModel::progressText() const
{
    return hs(QStringLiteral("Downloading… {percent}%"), {{QStringLiteral("percent"), downloadPercent(m_progress)}});
}

QString InstallUpdateModel::readyText() const
{
    // The update can be withdrawn by a later check while a binding still reads this text, so the
    // version falls back to an empty string.
    const auto& update = m_available.update();
    return hs(QStringLiteral("Version {version} is ready to install."),
              {{QStringLiteral("version"), update ? update->version : QString()}});
}

QString InstallUpdateModel::message() const
{
    switch (m_state) {
    case State::idle:
    case State::downloading:
        return {};
    case State::failed:
        return m_failure ? installFailureText(*m_failure, m_status) : QString();
    case State::handedOver:
        return hs(QStringLiteral("The update is downloaded and checked. Install it from {path}."),
                  {{QStringLiteral("path"), QDir::toNativeSeparators(m_file)}});
    }
    return {};
}

void InstallUpdateModel::setState(State state)
{
    m_state = state;
    // Keeps the rule that m_failure has a value only in the failed state; that state is entered
    // through fail().
    if (state != State::failed)
        m_failure.reset();
    Q_EMIT changed();
}

// Sets the failure, status and state before the one signal, so that message() never combines a new
// state with an old failure.
void InstallUpdateModel::fail(InstallFailure failure, int status)
{
    m_failure = failure;
    m_status = status;
    m_state = State::failed;
    Q_EMIT changed();
}

void InstallUpdateModel::updateNow(QQuickItem* context)
{
    runAction(this, QStringLiteral("updateNow"), [=, this] { return install(context); });
}

QCoro::Task<> InstallUpdateModel::install(QPointer<QQuickItem> context)
{
    QPointer<InstallUpdateModel> self(this);
    // A copy, because a quiet check may change the shared update while the question is open; the
    // download then uses the update that was there when the question was put. A second request
    // during a download ends here.
    const std::optional<AppUpdate> update = m_available.update();
    if (!update || m_state == State::downloading)
        co_return;
    auto asking = confirm(context, hs(QStringLiteral("Update Ostrel now?")),
                          hs(QStringLiteral("Ostrel downloads the update and checks it, then shows where the file is. "
                                            "Install it from there; Ostrel keeps running until then.")),
                          hs(QStringLiteral("Update now")));
    if (!co_await asking || !self)
        co_return;
    auto work = downloadAndHandOver(*update);
    co_await work;
}

QCoro::Task<> InstallUpdateModel::downloadAndHandOver(AppUpdate update)
{
    QPointer<InstallUpdateModel> self(this);
    const std::shared_ptr<UpdateService> client = m_available.service();
    m_progress = 0;
    setState(State::downloading);
    QString file;
    try {
        // Progress may still be reported after the model is gone, so the callback holds a QPointer
        // and not this.
        auto downloading = client->download(update, [self](double progress) {
            if (!self)
                return;
            self->m_progress = progress;
            Q_EMIT self->changed();
        });
        file = co_await downloading;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (!self)
            co_return;
        const InstallProblem problem = installProblemOf(error);
        // Only failures to save the file go to the error log here; the other kinds are just shown
        // on the card.
        if (problem.failure == InstallFailure::disk)
            ErrorLog::report(QStringLiteral("Saving the update failed: ") + errorMessage(error));
        self->fail(problem.failure, problem.status);
        co_return;
    }
    if (!self)
        co_return;
    std::optional<QString> left;
    try {
        // Nothing is awaited between the test of self above and the end of this block, so the
        // members can be used directly, also in the handler. The step has its own try because its
        // failures are all shown as handOver, whatever their type.
        left = client->install(file);
    } catch (...) {
        ErrorLog::report(QStringLiteral("Handing over the update failed: ") + errorMessage(std::current_exception()));
        fail(InstallFailure::handOver);
        co_return;
    }
    // A returned path means the user has to install the file from there, and message() shows that
    // path.
    if (left) {
        m_file = *left;
        setState(State::handedOver);
        co_return;
    }
    // Without a path the state stays at downloading for 15 more seconds, so install() turns away
    // further requests; after that the button can be used again.
    auto waiting = QCoro::sleepFor(kInstallerWait);
    co_await waiting;
    if (self)
        self->setState(State::idle);
}

} // namespace ostrel
