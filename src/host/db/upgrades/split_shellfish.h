#pragma once

#include "host/db/sql/connection.h"

namespace ostrel {

// Replaces the retired allergen code "shellfish" by "crustaceans" and "molluscs" in every
// dish. An allergen text that is not a list of texts fails with JsonFormatError.
void splitShellfish(Connection& db);

} // namespace ostrel
