#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

namespace ostrel {

// The guest phones connected right now, each with its table and the dishes in its unsent cart,
// so staff are warned before closing a table where guests are still choosing. Kept in memory
// only: a restart starts it empty.
class PhoneActivity {
public:
    static constexpr std::int64_t kMaxDishes = 999;

    // A known phone keeps its cart, so a page reload does not lose the warning.
    void connected(const QString& phoneId, std::int64_t tableId);
    void disconnected(const QString& phoneId);
    // The count is held to 0..kMaxDishes.
    void cart(const QString& phoneId, std::int64_t tableId, std::int64_t dishes);
    // Phones, not dishes: those at these tables with a non-empty cart.
    [[nodiscard]] int choosingAt(const std::vector<std::int64_t>& tableIds) const;

private:
    struct Phone {
        std::int64_t dishes = 0;
        std::int64_t tableId = 0;
    };

    QHash<QString, Phone> m_phones;
};

} // namespace ostrel
