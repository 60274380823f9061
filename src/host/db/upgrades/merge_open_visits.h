#pragma once

#include "host/db/sql/connection.h"

namespace ostrel {

// Folds every further open visit of a table into its oldest open one (lowest id), in
// ascending id: orders, payments and service requests move over with their guest numbers
// shifted past the kept visit's, and tips, guests, bill request, discounts and rating are
// combined. Needed before the rule of one open visit per table can be indexed.
void mergeOpenVisits(Connection& db);

} // namespace ostrel
