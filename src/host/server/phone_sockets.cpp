// The phones' socket counts per table and per remote address, and their limits.
#include "host/server/phone_sockets.h"

namespace ostrel {
namespace {

template <typename Key>
void lower(QHash<Key, int>& counts, const Key& key)
{
    if (--counts[key] < 1)
        counts.remove(key);
}

} // namespace

bool PhoneSockets::admits(std::int64_t tableId, const QString& address) const
{
    return forTable(tableId) < kMaxPerTable && forAddress(address) < kMaxPerAddress;
}

void PhoneSockets::opened(std::int64_t tableId, const QString& address)
{
    ++m_perTable[tableId];
    ++m_perAddress[address];
}

void PhoneSockets::closed(std::int64_t tableId, const QString& address)
{
    lower(m_perTable, tableId);
    lower(m_perAddress, address);
}

} // namespace ostrel
