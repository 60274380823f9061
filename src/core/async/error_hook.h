#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace ostrel {

// The one place where errors that nobody awaits end up: exceptions escaping detached tasks and
// timer callbacks. The host points it at the error log; until then errors go to stderr.
using ErrorReporter = std::function<void(std::exception_ptr)>;

void setErrorReporter(ErrorReporter reporter);
void reportError(std::exception_ptr error) noexcept;

// The text of an error for logs: the exception's what() or a fixed text for unknown kinds.
[[nodiscard]] QString errorMessage(std::exception_ptr error);

} // namespace ostrel
