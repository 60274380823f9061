// One table's live overview for the parts of its detail.
#include "host/ui/table/table_watch.h"

#include "host/ui/root/host_providers.h"

namespace ostrel {

TableWatch::TableWatch(HostProviders& host, QObject* parent) : QObject(parent), m_host(host) {}

// Also handles a repeated id or 0, and changed() goes out each time, so the views read current()
// again even when no table is followed.
void TableWatch::setTableId(std::int64_t id)
{
    // Without this the store of the previous table would keep raising changed() here after a
    // switch.
    disconnect(m_link);
    m_store = id > 0 ? &m_host.tableOverview(id) : nullptr;
    m_use = StoreUse(m_store);
    if (m_store)
        m_link = connect(m_store, &LiveStore::changed, this, &TableWatch::changed);
    Q_EMIT changed();
}

const std::optional<TableOverview>& TableWatch::current() const
{
    // The result is a reference, so the empty value needs a lifetime beyond this call.
    static const std::optional<TableOverview> none;
    if (!m_store || !m_store->current())
        return none;
    return *m_store->current();
}

} // namespace ostrel
