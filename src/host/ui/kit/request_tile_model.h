/*
 * Holds one guest request, gives QML its texts and runs the steps staff take on it. A request
 * arrives as a struct or as a map, and both ways end in show, which renews all request properties
 * with one signal. Done and celebrate start a coroutine and return at once; it passes through
 * step, which admits one at a time and hands the work to the step runner. The work goes to the
 * actions object, so without one set it ends with no effect. A finished step leaves the shown
 * request as it was.
 */
#pragma once

#include "core/models/tables.h"
#include "host/ui/kit/list_steps.h"
#include "host/ui/kit/request_actions.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace ostrel {

// One open guest request as a tile shows it, with its steps: Done, Celebrate now and opening
// the table.
class RequestTileModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The request in its JSON form: id, tableId, tableLabel, type, createdAt, note.
    Q_PROPERTY(QVariantMap request READ requestValue WRITE setRequestValue NOTIFY requestChanged)
    Q_PROPERTY(ostrel::RequestActions* actions READ actions WRITE setActions NOTIFY actionsChanged)
    Q_PROPERTY(QString tableLabel READ tableLabel NOTIFY requestChanged)
    Q_PROPERTY(QString type READ type NOTIFY requestChanged)
    Q_PROPERTY(QString text READ text NOTIFY requestChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY requestChanged)
    Q_PROPERTY(QDateTime createdAt READ createdAt NOTIFY requestChanged)
    Q_PROPERTY(bool stepping READ stepping NOTIFY steppingChanged)

public:
    explicit RequestTileModel(QObject* parent = nullptr, ListSteps& steps = ListSteps::shared());

    void show(const ServiceRequest& request);
    [[nodiscard]] QVariantMap requestValue() const { return m_value; }
    void setRequestValue(const QVariantMap& value);
    [[nodiscard]] RequestActions* actions() const { return m_actions; }
    void setActions(RequestActions* actions);

    [[nodiscard]] QString tableLabel() const { return m_request.tableLabel; }
    [[nodiscard]] QString type() const { return m_request.type; }
    [[nodiscard]] QString text() const;
    [[nodiscard]] QString icon() const;
    [[nodiscard]] QDateTime createdAt() const { return m_request.createdAt; }
    [[nodiscard]] bool stepping() const { return m_stepping; }

    QCoro::Task<> markDone();
    QCoro::Task<> celebrateNow();
    Q_INVOKABLE void done();
    Q_INVOKABLE void celebrate();
    // Not a step: it neither waits for nor blocks other steps.
    Q_INVOKABLE void openTable();

Q_SIGNALS:
    void requestChanged();
    void actionsChanged();
    void steppingChanged();

private:
    QCoro::Task<> step(std::function<QCoro::Task<>()> action);
    void setStepping(bool stepping);

    // Held by reference: a runner passed in must outlive the tile.
    ListSteps& m_steps;
    ServiceRequest m_request;
    // The same request as m_request in map form, rebuilt by show so that QML reads back all six
    // keys even if the map it set lacked some.
    QVariantMap m_value;
    bool m_stepping = false;
    QPointer<RequestActions> m_actions;
};

} // namespace ostrel
