// Which phones are connected at which table, and what they have in their carts.
#include "host/services/guests/phone_activity.h"

#include <algorithm>
#include <set>

namespace ostrel {

void PhoneActivity::connected(const QString& phoneId, std::int64_t tableId)
{
    // For an id not yet in the hash, operator[] first inserts a phone with 0 dishes, which
    // choosingAt() leaves out until cart() reports some.
    m_phones[phoneId].tableId = tableId;
}

void PhoneActivity::disconnected(const QString& phoneId)
{
    m_phones.remove(phoneId);
}

void PhoneActivity::cart(const QString& phoneId, std::int64_t tableId, std::int64_t dishes)
{
    // Replaces the whole entry, table included; 1200 dishes are stored as 999 and -3 as 0.
    m_phones[phoneId] = {.dishes = std::clamp<std::int64_t>(dishes, 0, kMaxDishes), .tableId = tableId};
}

int PhoneActivity::choosingAt(const std::vector<std::int64_t>& tableIds) const
{
    // As a set, a table id listed twice still counts its phones once.
    const std::set<std::int64_t> tables(tableIds.begin(), tableIds.end());
    return static_cast<int>(std::count_if(m_phones.cbegin(), m_phones.cend(), [&](const Phone& phone) {
        return phone.dishes > 0 && tables.contains(phone.tableId);
    }));
}

} // namespace ostrel
