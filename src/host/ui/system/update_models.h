#pragma once

#include "core/async/timer.h"
#include "host/services/updates/update_service.h"
#include "host/ui/system/system_rules.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace ostrel {

// The one update client and the update it found, or none, for every screen that shows it.
class AvailableUpdate : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool available READ available NOTIFY changed)

public:
    static constexpr std::chrono::seconds kFirstCheck{60};
    static constexpr std::chrono::seconds kCheckEvery{21'600};

    // No default constructor, so that QML takes the one instance from create().
    explicit AvailableUpdate(QObject* parent);
    static AvailableUpdate* create(QQmlEngine*, QJSEngine*);
    [[nodiscard]] static AvailableUpdate& instance();

    // The client every check and download goes through.
    void setService(std::shared_ptr<UpdateService> service);
    [[nodiscard]] std::shared_ptr<UpdateService> service() const { return m_service; }
    // A minute from now, then every six hours, a quiet check.
    void startChecking(const Timers& timers = loopTimers());
    void stopChecking();

    [[nodiscard]] bool available() const { return m_update.has_value(); }
    [[nodiscard]] const std::optional<AppUpdate>& update() const { return m_update; }
    void setUpdate(std::optional<AppUpdate> update);

    // Keeps what the client found, none included; failures pass to the caller.
    QCoro::Task<std::optional<AppUpdate>> check();
    // The same with the result and failures dropped.
    void checkQuietly();

Q_SIGNALS:
    void changed();

private:
    std::shared_ptr<UpdateService> m_service;
    std::optional<AppUpdate> m_update;
    std::unique_ptr<Timer> m_first;
    std::unique_ptr<Timer> m_repeat;
};

class InstallUpdateModel;

// The updates card: the version, the check on request and its answer, and the install part
// over the same update.
class UpdatesModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(bool hasUpdate READ hasUpdate NOTIFY changed)
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(ostrel::InstallUpdateModel* install READ install CONSTANT)

public:
    enum class Step { idle, checking, newest, offline };

    explicit UpdatesModel(QObject* parent = nullptr);
    UpdatesModel(AvailableUpdate& available, QObject* parent);

    [[nodiscard]] static QString version() { return QString::fromLatin1(UpdateService::kCurrentVersion); }
    [[nodiscard]] bool hasUpdate() const { return m_available.available(); }
    [[nodiscard]] bool checking() const { return m_step == Step::checking; }
    [[nodiscard]] Step step() const { return m_step; }
    [[nodiscard]] QString message() const;
    [[nodiscard]] InstallUpdateModel* install() const { return m_install; }

    Q_INVOKABLE void check();
    QCoro::Task<> runCheck();

Q_SIGNALS:
    void changed();

private:
    void setStep(Step step);

    AvailableUpdate& m_available;
    InstallUpdateModel* m_install;
    Step m_step = Step::idle;
};

// Downloading, checking and handing over one update.
class InstallUpdateModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool downloading READ downloading NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString progressText READ progressText NOTIFY changed)
    Q_PROPERTY(QString readyText READ readyText NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)

public:
    static constexpr std::chrono::seconds kInstallerWait{15};

    enum class State { idle, downloading, failed, handedOver };

    explicit InstallUpdateModel(QObject* parent = nullptr);
    InstallUpdateModel(AvailableUpdate& available, QObject* parent);

    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] bool downloading() const { return m_state == State::downloading; }
    [[nodiscard]] double progress() const { return m_progress; }
    [[nodiscard]] QString progressText() const;
    [[nodiscard]] QString readyText() const;
    [[nodiscard]] QString message() const;
    [[nodiscard]] const std::optional<InstallFailure>& failure() const { return m_failure; }

    Q_INVOKABLE void updateNow(QQuickItem* context);
    QCoro::Task<> install(QPointer<QQuickItem> context);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> downloadAndHandOver(AppUpdate update);
    void setState(State state);
    void fail(InstallFailure failure, int status = 0);

    AvailableUpdate& m_available;
    State m_state = State::idle;
    double m_progress = 0;
    std::optional<InstallFailure> m_failure;
    int m_status = 0;
    QString m_file;
};

} // namespace ostrel
