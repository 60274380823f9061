#pragma once

#include "host/services/floor/table_overview.h"
#include "host/ui/root/live_store.h"

#include <QObject>

#include <cstdint>
#include <optional>

namespace ostrel {

class HostProviders;

// One table's overview as a part of its detail follows it: the host's store of that table alone,
// listening while this lives, so an order at another table reloads one table, not the floor.
class TableWatch : public QObject {
    Q_OBJECT

public:
    TableWatch(HostProviders& host, QObject* parent);

    // 0 follows no table.
    void setTableId(std::int64_t id);
    // None while the first read runs, with no table, or once the table is gone.
    [[nodiscard]] const std::optional<TableOverview>& current() const;

Q_SIGNALS:
    void changed();

private:
    HostProviders& m_host;
    StreamStore<std::optional<TableOverview>>* m_store = nullptr;
    StoreUse m_use;
    QMetaObject::Connection m_link;
};

} // namespace ostrel
