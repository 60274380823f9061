// A guest request's tile: its texts and the steps staff take on it.
#include "host/ui/kit/request_tile_model.h"

#include "core/async/task.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/guard.h"
#include "host/ui/kit/labels.h"

namespace ostrel {

namespace {

ServiceRequest requestFrom(const QVariantMap& value)
{
    // A missing key gives an invalid variant, so ids fall to 0, texts to empty and the time to the
    // epoch. A number such as 1000 reads as one second after the epoch.
    const QVariant created = value.value(QStringLiteral("createdAt"));
    return ServiceRequest{
        .id = value.value(QStringLiteral("id")).toLongLong(),
        .tableId = value.value(QStringLiteral("tableId")).toLongLong(),
        .tableLabel = value.value(QStringLiteral("tableLabel")).toString(),
        .type = value.value(QStringLiteral("type")).toString(),
        // The JSON form counts milliseconds; a date from QML comes as a date.
        .createdAt = created.metaType().id() == QMetaType::QDateTime ? created.toDateTime()
                                                                     : QDateTime::fromMSecsSinceEpoch(created.toLongLong()),
        .note = value.value(QStringLiteral("note")).toString(),
    };
}

// Everything comes by value, so the coroutine keeps its own copies while it waits. The actions are
// not touched after the wait, as they may be gone by then. A celebration that throws leaves at the
// co_await, and the toast is not shown.
QCoro::Task<> celebrateAndTell(QPointer<RequestActions> actions, QPointer<QObject> tile, std::int64_t tableId,
                               CelebrationRequest asked)
{
    if (!actions)
        co_return;
    auto celebrating = actions->celebrate(tableId, asked.announce, asked.name, asked.occasion);
    co_await celebrating;
    showToast(tile,
              asked.announce ? hs(QStringLiteral("Shown on every table's phones")) : hs(QStringLiteral("Shown on the table's phones")),
              QStringLiteral("celebration"));
}

QCoro::Task<> handle(QPointer<RequestActions> actions, std::int64_t requestId)
{
    if (!actions)
        co_return;
    auto handling = actions->handleRequest(requestId);
    co_await handling;
}

} // namespace

RequestTileModel::RequestTileModel(QObject* parent, ListSteps& steps) : QObject(parent), m_steps(steps) {}

void RequestTileModel::show(const ServiceRequest& request)
{
    // The struct and the map are both renewed before the signal, so a binding that reads either
    // one sees the same request.
    m_request = request;
    m_value = QVariantMap{{QStringLiteral("id"), qint64(request.id)},
                          {QStringLiteral("tableId"), qint64(request.tableId)},
                          {QStringLiteral("tableLabel"), request.tableLabel},
                          {QStringLiteral("type"), request.type},
                          {QStringLiteral("createdAt"), request.createdAt},
                          {QStringLiteral("note"), request.note}};
    Q_EMIT requestChanged();
}

void RequestTileModel::setRequestValue(const QVariantMap& value)
{
    show(requestFrom(value));
}

void RequestTileModel::setActions(RequestActions* actions)
{
    // A guarded pointer: when the actions object is destroyed it reads as null, and actionsChanged
    // is not emitted for that.
    if (actions == m_actions)
        return;
    m_actions = actions;
    Q_EMIT actionsChanged();
}

QString RequestTileModel::text() const
{
    return requestText(m_request);
}

QString RequestTileModel::icon() const
{
    return requestIcon(m_request.type);
}

QCoro::Task<> RequestTileModel::markDone()
{
    // The id is copied at the press, so a request shown later in this tile does not redirect the
    // step already started.
    auto stepping = step([actions = m_actions, id = m_request.id] { return handle(actions, id); });
    co_await stepping;
}

QCoro::Task<> RequestTileModel::celebrateNow()
{
    // A note that cannot be read celebrates a birthday, unnamed, at the table only.
    const CelebrationRequest asked = CelebrationRequest::parse(m_request.note).value_or(CelebrationRequest{});
    // The tile goes in as a guarded pointer because it may be destroyed before the celebration
    // ends.
    auto stepping = step([actions = m_actions, tile = QPointer<QObject>(this), tableId = m_request.tableId, asked] {
        return celebrateAndTell(actions, tile, tableId, asked);
    });
    co_await stepping;
}

void RequestTileModel::done()
{
    spawn(markDone());
}

void RequestTileModel::celebrate()
{
    spawn(celebrateNow());
}

void RequestTileModel::openTable()
{
    if (!m_actions)
        return;
    // Emitted on the actions object, not the tile, so one connection there serves all tiles that
    // share it.
    Q_EMIT m_actions->tableDetailAsked(m_request.tableId);
}

QCoro::Task<> RequestTileModel::step(std::function<QCoro::Task<>()> action)
{
    // A second step during a running one is dropped, not queued: Celebrate pressed while Done runs
    // does nothing.
    if (m_stepping)
        co_return;
    setStepping(true);
    // The wait may outlast the tile, so members are touched afterwards only if this pointer still
    // holds.
    QPointer<RequestTileModel> self(this);
    auto running = m_steps.run(QPointer<QObject>(this), std::move(action));
    co_await running;
    if (self)
        self->setStepping(false);
}

void RequestTileModel::setStepping(bool stepping)
{
    if (stepping == m_stepping)
        return;
    m_stepping = stepping;
    Q_EMIT steppingChanged();
}

} // namespace ostrel
