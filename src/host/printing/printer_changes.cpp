// The staff's changes of the print settings, checked against the acting member's role.
#include "host/printing/printer_changes.h"

#include "host/db/database.h"
#include "host/printing/print_service.h"
#include "host/services/staff/staff_access.h"

namespace ostrel {

QCoro::Task<> savePrintSettings(AppDatabase& db, PrintService& printing, PrintSettings settings,
                                std::optional<std::int64_t> actor)
{
    auto checking = db.run([actor](Connection& c) { requireRole(c, actor, StaffRole::manager, kPrintersNeedManager); });
    co_await checking;
    auto saving = printing.saveSettings(std::move(settings));
    co_await saving;
}

} // namespace ostrel
