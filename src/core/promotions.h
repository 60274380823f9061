#pragma once

#include "core/i18n.h"
#include "core/json.h"
#include "core/models/menu.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace ostrel {

// A price cut on the whole menu, some categories or some dishes, within an optional period
// and weekly window. Stored as a list of toJson objects under the settings key "promotions".
struct Promotion {
    QString id;
    LText name;
    // Below 1 means no percentage.
    std::int64_t percentOff = 0;
    // Taken off after the percentage; 0 or less means none.
    std::int64_t amountOff = 0;
    std::vector<std::int64_t> itemIds;
    std::vector<std::int64_t> categoryIds;
    // The period: from startsAt on, up to endsAt (not included).
    std::optional<QDateTime> startsAt;
    std::optional<QDateTime> endsAt;
    // Weekdays 1 (Monday) to 7; empty means every day.
    std::vector<int> days;
    // The daily window; toMinute before fromMinute runs across midnight.
    std::optional<int> fromMinute;
    std::optional<int> toMinute;
    // Phones announce it when it starts running.
    bool announce = true;
    bool enabled = true;
    // The end of the current run, only on the running copies handed out; never stored.
    std::optional<QDateTime> until;

    [[nodiscard]] static Promotion fromJson(const Json& value);
    // "until" is written only when set.
    [[nodiscard]] Json toJson() const;

    // Names neither dishes nor categories.
    [[nodiscard]] bool wholeMenu() const;
    [[nodiscard]] bool isRunningAt(const QDateTime& moment) const;
    // When the run that the moment is part of ends; none when not running or running without end.
    [[nodiscard]] std::optional<QDateTime> runEnd(const QDateTime& moment) const;

    friend bool operator==(const Promotion&, const Promotion&) = default;
};

// The dish's lowest price under the given promotions (the caller passes the running ones).
// Promotions never stack: each is applied to the base price on its own.
[[nodiscard]] std::int64_t bestPrice(const MenuItem& dish, const std::vector<Promotion>& promotions);

} // namespace ostrel
