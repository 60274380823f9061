// A celebration started by staff for a table with guests.
#include "host/ui/social/celebrate_model.h"

#include "core/async/task.h"
#include "core/text.h"
#include "host/ui/kit/busy_state.h"
#include "host/ui/root/host_providers.h"
#include "host/ui/social/social_rules.h"

#include <QPointer>

namespace ostrel {

// Holds the choices for a celebration and hands them to the social service. Each setter stores its
// value and emits changed, which also makes bindings ask canCelebrate again. celebrate spawns
// celebrateNow, which checks the choices and runs start under the busy state. The table list is
// built from the presence store at each read, so tablesChanged merely passes on the store's own
// signal.
CelebrateModel::CelebrateModel(QObject* parent) : CelebrateModel(HostProviders::instance(), parent) {}

CelebrateModel::CelebrateModel(HostProviders& host, QObject* parent)
    : QObject(parent), m_host(host), m_busy(new BusyState(this))
{
    connect(host.presenceStore(), &LiveStore::changed, this, &CelebrateModel::tablesChanged);
    connect(m_busy, &BusyState::busyChanged, this, &CelebrateModel::changed);
}

QVariantList CelebrateModel::tables() const
{
    QVariantList out;
    // Without a current presence value the list is empty.
    if (const auto& presence = m_host.presence().current())
        for (const TablePresence& p : *presence)
            if (p.active)
                out.append(QVariantMap{{QStringLiteral("value"), qint64(p.tableId)}, {QStringLiteral("text"), tableWho(p.label, p.nickname)}});
    return out;
}

void CelebrateModel::setChosenTable(const QVariant& id)
{
    m_chosenTable = id;
    Q_EMIT changed();
}

void CelebrateModel::setOccasion(const QString& occasion)
{
    m_occasion = occasion;
    Q_EMIT changed();
}

void CelebrateModel::setName(const QString& name)
{
    // changed is emitted even when the cut leaves the same name, so bindings on the name are read
    // again.
    m_name = firstChars(name, kMaxName);
    Q_EMIT changed();
}

void CelebrateModel::setEverywhere(bool everywhere)
{
    m_everywhere = everywhere;
    Q_EMIT changed();
}

bool CelebrateModel::busy() const
{
    return m_busy->busy();
}

bool CelebrateModel::canCelebrate() const
{
    // From QML, undefined arrives as an invalid variant and null as a null one; both mean no
    // table.
    return m_chosenTable.isValid() && !m_chosenTable.isNull() && !busy();
}

void CelebrateModel::celebrate()
{
    spawn(celebrateNow());
}

QCoro::Task<> CelebrateModel::celebrateNow()
{
    if (!canCelebrate())
        co_return;
    // The choices are copied into the lambda here, so edits made while the celebration runs do not
    // alter it.
    auto running = m_busy->runBusy([this, table = m_chosenTable.toLongLong(), announce = m_everywhere, name = m_name,
                                    occasion = m_occasion] { return start(table, announce, name, occasion); });
    co_await running;
}

QCoro::Task<> CelebrateModel::start(std::int64_t tableId, bool announce, QString name, QString occasion)
{
    // The model may be destroyed during the await, so the signal goes through self. If the service
    // throws, celebrated is not emitted.
    QPointer<CelebrateModel> self(this);
    auto celebrating = m_host.core().social.celebrate(tableId, announce, std::move(name), std::move(occasion));
    co_await celebrating;
    if (self)
        Q_EMIT self->celebrated();
}

} // namespace ostrel
