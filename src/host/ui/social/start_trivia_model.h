#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class BusyState;
class HostProviders;

// The start dialog's choices and its one start at a time.
class StartTriviaModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count MEMBER m_count NOTIFY changed)
    Q_PROPERTY(int seconds MEMBER m_seconds NOTIFY changed)
    Q_PROPERTY(QString prize MEMBER m_prize NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)

public:
    explicit StartTriviaModel(QObject* parent = nullptr);
    StartTriviaModel(HostProviders& host, QObject* parent);

    [[nodiscard]] bool busy() const;

    // `started` follows its success; a failure shows and the dialog stays.
    Q_INVOKABLE void start();
    QCoro::Task<> startNow();

Q_SIGNALS:
    void changed();
    void started();

private:
    QCoro::Task<> run(int count, QString prize, int seconds);

    HostProviders& m_host;
    BusyState* m_busy;
    int m_count = 10;
    int m_seconds = 20;
    QString m_prize;
};

} // namespace ostrel
