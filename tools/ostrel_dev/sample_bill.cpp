// The sample bill behind the bill dialogs' screenshots.
#include "sample_bill.h"

#include "sample_objects.h"

namespace ostrel {

namespace {

// Builds ready-made dialog models from fixed figures, without a host or a database. sampleDesk
// supplies the callbacks and rights that the discount and payment list models take, while the
// payment model is driven through its own setters into a half-filled state. Each model passes
// through handedToQml, which leaves its deletion to the QML engine.
const MoneyFormat kTugrik{QStringLiteral("₮"), 0, false};

BillDesk sampleDesk()
{
    return {
        .addPayments = {},
        .setDiscount = {},
        .payments = [](std::int64_t visitId) -> QCoro::Task<std::vector<Payment>> {
            const QDateTime at(QDate(2026, 3, 6), QTime(20, 15));
            co_return std::vector<Payment>{
                {.id = 1, .visitId = visitId, .method = QStringLiteral("card"), .amount = 42000, .createdAt = at},
                {.id = 2, .visitId = visitId, .method = QStringLiteral("cash"), .amount = 15000, .createdAt = at,
                 .voidedAt = at.addSecs(60), .voidReason = QStringLiteral("Wrong table")},
                {.id = 3, .visitId = visitId, .method = QStringLiteral("qr"), .amount = 15000, .createdAt = at.addSecs(120)},
            };
        },
        .voidPayment = {},
        .staffId = 1,
        .canManage = true,
    };
}

} // namespace

PaymentDialogModel* SampleBill::payment() const
{
    // The figures have to agree: 100000 less the 30000 paid leaves 70000, which is also the sum of
    // the shares, 0 + 38000 + 32000.
    auto* model = new PaymentDialogModel({
        .remaining = 70000,
        .total = 100000,
        .sharesPaid = 30000,
        .money = kTugrik,
        .partySize = 3,
        .shares = {{1, QStringLiteral("Saraa"), 0}, {2, QStringLiteral("Bold"), 38000}, {3, QStringLiteral("Guest 3"), 32000}},
    });
    model->setWayIndex(1);
    model->setText(model->draft().parts().front().key, QStringLiteral("20000"));
    model->setMethod(model->draft().parts().front().key, QStringLiteral("card"));
    model->addPart();
    // The key is read from the draft only now, because the second part does not exist before
    // addPart.
    model->setText(model->draft().parts().back().key, QStringLiteral("20000"));
    return handedToQml(model);
}

DiscountDialogModel* SampleBill::discount() const
{
    Visit visit{.id = 1, .tableId = 1, .discountPercent = 10, .discountReason = QStringLiteral("Regular guest")};
    return handedToQml(new DiscountDialogModel(visit, kTugrik, sampleDesk()));
}

PaymentListModel* SampleBill::payments() const
{
    auto* list = handedToQml(new PaymentListModel(sampleDesk(), kTugrik));
    // 57000 is what the desk's standing payments add up to, 42000 by card and 15000 by qr; the
    // voided 15000 in cash is left out.
    list->setBill(1, 57000);
    return list;
}

} // namespace ostrel
