// A one-line summary of an order for staff alerts and logs.
#include "host/services/floor/order_summary.h"

#include <QStringList>

namespace ostrel {

QString orderSummary(const Order& order, const RestaurantSettings& settings)
{
    QStringList lines;
    std::int64_t amount = 0;
    for (const OrderLine& line : order.lines) {
        lines.push_back(QString::number(line.qty) + QStringLiteral("× ") + line.name.of(settings.defaultLanguage));
        amount += line.unitPrice * line.qty;
    }
    return lines.join(QStringLiteral(", ")) + QStringLiteral(" · ") + settings.money()(amount);
}

} // namespace ostrel
