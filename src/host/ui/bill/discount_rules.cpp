// The discount dialog's fields and checks.
#include "host/ui/bill/discount_rules.h"

namespace ostrel {

namespace {

// Keeps the discount as typed text and reads it as a number only when asked, with unreadable text
// counted as 0, which valid then refuses.
constexpr std::int64_t kMaxPercent = 100;

} // namespace

DiscountDraft DiscountDraft::of(const Visit& visit, const MoneyFormat& money)
{
    DiscountDraft draft{.byPercent = visit.discountAmount == 0, .reason = visit.discountReason};
    if (visit.discountAmount >= 1)
        draft.value = money.plain(visit.discountAmount);
    else if (visit.discountPercent >= 1)
        draft.value = QString::number(visit.discountPercent);
    return draft;
}

std::int64_t DiscountDraft::amount(const MoneyFormat& money) const
{
    if (!byPercent)
        return money.parse(value).value_or(0);
    bool ok = false;
    const qlonglong percent = value.toLongLong(&ok);
    return ok ? percent : 0;
}

bool DiscountDraft::valid(const MoneyFormat& money) const
{
    const std::int64_t n = amount(money);
    // 120 is refused as per cent but passes as an amount, given a reason that isn't blank.
    return n > 0 && (!byPercent || n <= kMaxPercent) && !reason.trimmed().isEmpty();
}

void DiscountDraft::setByPercent(bool percent)
{
    if (percent == byPercent)
        return;
    byPercent = percent;
    // The same digits would mean something else on the other side: 10 per cent is not an amount of
    // 10.
    value.clear();
}

bool hasDiscount(const Visit& visit)
{
    return visit.discountPercent >= 1 || visit.discountAmount > 0;
}

} // namespace ostrel
