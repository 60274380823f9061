#pragma once

#include <QString>

namespace ostrel {

// The per-user application data folder: the company's folder and the product's folder inside
// it, both "Ostrel". On Linux it lives under XDG_DATA_HOME, so tests can move it.
[[nodiscard]] QString dataDirectory();

// Where files for the user are saved and looked for: the Downloads folder while it exists, else
// the Documents folder while that exists, else the Downloads folder (Documents when the system
// names no Downloads folder).
[[nodiscard]] QString downloadsDirectory();

} // namespace ostrel
