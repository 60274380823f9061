#pragma once

#include <QDate>

namespace ostrel {

class HostProviders;

// Writes a busy restaurant's orders, payments, ratings and requests for the 30 days up to
// `last` into the opened host's database, so the reports show a real month. Returns once stored.
void fillSampleSales(HostProviders& host, QDate last = QDate::currentDate());

} // namespace ostrel
