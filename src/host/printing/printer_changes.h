#pragma once

#include "host/printing/print_settings.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <optional>

namespace ostrel {

class AppDatabase;
class PrintService;

inline constexpr const char* kPrintersNeedManager = "Only an owner or a manager can change the printers";

// PrintService::saveSettings for `actor`, refused with kPrintersNeedManager unless an owner or a
// manager.
QCoro::Task<> savePrintSettings(AppDatabase& db, PrintService& printing, PrintSettings settings,
                                std::optional<std::int64_t> actor);

} // namespace ostrel
