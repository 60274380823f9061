/*
 * Hands errors that nobody awaits to one replaceable reporter, or to Qt's warning output while
 * none is set, and turns an exception into text for logs.
 */
#include "core/async/error_hook.h"

#include <QDebug>

namespace ostrel {
namespace {

ErrorReporter& reporter()
{
    static ErrorReporter instance;
    return instance;
}

} // namespace

void setErrorReporter(ErrorReporter r)
{
    reporter() = std::move(r);
}

void reportError(std::exception_ptr error) noexcept
{
    // The function is noexcept, so a reporter that throws must be caught here or the program would
    // terminate.
    try {
        if (reporter()) {
            reporter()(error);
            return;
        }
        qWarning().noquote() << "Unhandled error:" << errorMessage(error);
    } catch (...) {
        qWarning("The error reporter failed");
    }
}

QString errorMessage(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace ostrel
