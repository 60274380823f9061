#pragma once

#include "core/models/tables.h"
#include "host/services/floor/floor_service.h"
#include "host/services/floor/table_overview.h"
#include "host/ui/bill/payment_rules.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace ostrel {

// What the bill's dialogs need of the host: the floor service's money calls and who is signed in.
struct BillDesk {
    std::function<QCoro::Task<>(std::int64_t visitId, std::vector<FloorService::PaymentPart> parts,
                                std::optional<std::int64_t> guestNo, std::optional<std::int64_t> staffId)>
        addPayments;
    std::function<QCoro::Task<>(std::int64_t visitId, std::int64_t amount, std::int64_t percent, QString reason,
                                std::optional<std::int64_t> staffId)>
        setDiscount;
    std::function<QCoro::Task<std::vector<Payment>>(std::int64_t visitId)> payments;
    std::function<QCoro::Task<>(std::int64_t paymentId, QString reason, std::optional<std::int64_t> staffId)> voidPayment;
    std::optional<std::int64_t> staffId;
    // An owner or a manager is signed in.
    bool canManage = false;
};

[[nodiscard]] BillDesk billDesk(FloorService& floor, std::optional<std::int64_t> staffId, bool canManage);

// "Whole table" for the staff's share, "Guest 2" for an unnamed guest, else the guest's name.
[[nodiscard]] QString shareLabel(const GuestShare& share);

// The payment dialog's inputs for a table's bill.
[[nodiscard]] PaymentInputs paymentInputs(const TableOverview& bill, const MoneyFormat& money);

} // namespace ostrel
