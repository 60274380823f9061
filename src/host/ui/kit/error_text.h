#pragma once

#include "host/texts/text_arg.h"

#include <QString>

#include <exception>

namespace ostrel {

// The one text staff see for an error, in the staff language. Refusals and invalid input show
// their own message; every other error is written to the error log, each error object once.
[[nodiscard]] QString errorText(std::exception_ptr error);

// The staff text for an operating-system error number of a file operation.
[[nodiscard]] QString fileErrorText(int errorNumber);

// The "{folder}" and "{free}" of the disk-full texts: the folder and its disk's free space now.
[[nodiscard]] TextArgs diskRoomArgs(const QString& folder);

// Writes an error to the error log by errorText's rules without making its text: for a failure
// that ends when nothing can show it any more.
void logUnshownError(std::exception_ptr error);

} // namespace ostrel
