// The bill dialogs' link to the floor service, and the payment dialog's inputs from a bill.
#include "host/ui/bill/bill_desk.h"

#include "host/texts/host_texts.h"

#include <numeric>

namespace ostrel {

// Links the bill dialogs to the floor service and turns a table's bill into the payment dialog's
// inputs. billDesk wraps the service's calls in lambdas that hold it by reference, so the service
// must outlive the desk and its copies. paymentInputs reduces each share to what is still owed and
// names it through shareLabel.
BillDesk billDesk(FloorService& floor, std::optional<std::int64_t> staffId, bool canManage)
{
    return {
        .addPayments = [&floor](std::int64_t visitId, std::vector<FloorService::PaymentPart> parts,
                                std::optional<std::int64_t> guestNo, std::optional<std::int64_t> staffId) {
            // The staffId here is the call's own argument, not the one billDesk was given, so
            // callers pass desk.staffId themselves.
            return floor.addPayments(visitId, std::move(parts), guestNo, staffId);
        },
        .setDiscount = [&floor](std::int64_t visitId, std::int64_t amount, std::int64_t percent, QString reason,
                                std::optional<std::int64_t> staffId) {
            return floor.setDiscount(visitId, amount, percent, std::move(reason), staffId);
        },
        .payments = [&floor](std::int64_t visitId) { return floor.paymentsForVisit(visitId, true); },
        .voidPayment = [&floor](std::int64_t paymentId, QString reason, std::optional<std::int64_t> staffId) {
            return floor.voidPayment(paymentId, std::move(reason), staffId);
        },
        .staffId = staffId,
        .canManage = canManage,
    };
}

QString shareLabel(const GuestShare& share)
{
    if (!share.name.isEmpty())
        return share.name;
    if (share.guestNo < 1)
        return hs(QStringLiteral("Whole table"));
    return hs(QStringLiteral("Guest {n}"), {{QStringLiteral("n"), share.guestNo}});
}

PaymentInputs paymentInputs(const TableOverview& bill, const MoneyFormat& money)
{
    // An overpaid bill has nothing remaining rather than a negative sum: a total of 5000 with 5200
    // paid gives 0.
    PaymentInputs in{
        .remaining = std::max<std::int64_t>(bill.totals.total - bill.paid, 0),
        .total = bill.totals.total,
        .sharesPaid = std::accumulate(bill.shares.begin(), bill.shares.end(), std::int64_t{0},
                                      [](std::int64_t sum, const GuestShare& s) { return sum + s.paid; }),
        .money = money,
        .partySize = bill.visit ? bill.visit->guests : std::nullopt,
        .shares = {},
    };
    // Cut off at 0 one share at a time, so what one guest overpaid does not lower what another
    // owes.
    for (const GuestShare& share : bill.shares)
        in.shares.push_back({share.guestNo, shareLabel(share), std::max<std::int64_t>(share.amount - share.paid, 0)});
    return in;
}

} // namespace ostrel
