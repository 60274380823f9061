#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class ErrorLog;

// The problems card: the end of the error log, to copy for support, read again or empty.
class ProblemsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text NOTIFY changed)

public:
    explicit ProblemsModel(QObject* parent = nullptr);
    // Without a log nothing is read or cleared.
    ProblemsModel(ErrorLog* log, QObject* parent);

    // The last lines of the log; empty while it is read and when reading failed.
    [[nodiscard]] QString text() const { return m_text; }

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void copy(QQuickItem* context) const;
    Q_INVOKABLE void clear(QQuickItem* context);
    QCoro::Task<> read();
    QCoro::Task<> clearLog(QPointer<QQuickItem> context);

Q_SIGNALS:
    void changed();

private:
    ErrorLog* m_log;
    QString m_text;
    int m_reading = 0;
};

} // namespace ostrel
