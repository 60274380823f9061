#pragma once

#include "core/models/menu_snapshot.h"
#include "core/models/orders.h"
#include "core/worded_refusal.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace ostrel {

inline constexpr std::int64_t kMaxLineQty = 99;
inline constexpr qsizetype kMaxNoteLength = 200;

// Portions of one counted dish that the order takes.
struct PortionsNeeded {
    std::int64_t itemId = 0;
    std::int64_t qty = 0;
    LText name;
};

struct PricedOrder {
    // As they will be stored, pending.
    std::vector<OrderLine> lines;
    // Each counted dish once, in the order of its first line.
    std::vector<PortionsNeeded> portions;
};

// How an order is checked against the menu.
struct MenuCheck {
    QDateTime now;
    // Staff order outside serving hours.
    bool anyHour = false;
    // A gift is charged what the sender paid, whatever the menu says now.
    std::optional<std::int64_t> giftUnitPrice;
};

// The request's lines checked against the menu, in line order, priced as the menu prices
// them now. Refuses with the phone-facing error of the first rule a line breaks; a price that
// differs from the one the guest saw is refused once for all lines ("price_changed").
[[nodiscard]] PricedOrder priceOrder(const std::vector<OrderRequestLine>& lines, const MenuSnapshot& menu,
                                     const MenuCheck& check);

// Refuses a dish that is sold out (`left` 0) or has fewer portions left than asked for: "Only 3
// left: Dumplings", or the English name alone when none are left. The details carry the dish's id
// and the portions left, so that a phone can say it in its guest's language. `language` is the
// menu's main language, in which staff screens name the dish.
[[noreturn]] void refuseStock(std::int64_t itemId, const LText& dish, std::int64_t left, const QString& language);
// Why a dish cannot be had now, worded with its name; `language` is the menu's main language.
[[nodiscard]] Wording notAvailableToday(const LText& dish, const QString& language);
[[nodiscard]] Wording notServedNow(const LText& dish, const QString& language);
// An order's or a line's note as stored: trimmed and cut.
[[nodiscard]] QString shortNote(const QString& note);

} // namespace ostrel
