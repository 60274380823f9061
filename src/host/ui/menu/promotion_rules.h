#pragma once

#include "core/models/menu_snapshot.h"
#include "core/money.h"
#include "core/promotions.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace ostrel {

// The Promotions tab's texts and rules, apart from any screen.

// A promotion's place in the list, in the list's order.
enum class PromotionStatus { running, scheduled, off, ended };

[[nodiscard]] PromotionStatus promotionStatus(const Promotion& promotion, const QDateTime& now);
// Running first, then scheduled, off and ended; equal ones keep their stored order.
[[nodiscard]] std::vector<Promotion> byStatus(std::vector<Promotion> promotions, const QDateTime& now);
// "On now · until 19:00", "Scheduled", "Off", "Ended"; a run ending a day or more ahead shows its date.
[[nodiscard]] QString promotionStatusText(const Promotion& promotion, const QDateTime& now);
// "20% off" or "500₮ off".
[[nodiscard]] QString promotionDiscount(const Promotion& promotion, const MoneyFormat& money);
// "Whole menu", up to three names, or "Cat, D1 and 3 more".
[[nodiscard]] QString promotionTargets(const Promotion& promotion, const MenuSnapshot& menu, const QString& language);
// The dates, weekdays and hours joined by " · ", or "Always".
[[nodiscard]] QString promotionWhen(const Promotion& promotion);

} // namespace ostrel
