#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <stdexcept>

namespace ostrel {

// A printer that could not be reached or did not take the bytes; the message is the
// connection's own.
class PrinterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Each step of a delivery (connecting, flushing, closing) gives up after this long.
inline constexpr std::chrono::milliseconds kPrinterTimeout{5000};

// Delivers the bytes over a raw TCP connection and closes it; nothing is read back. Completes
// once the bytes are flushed and the connection closed, or fails with PrinterError. A close
// that takes too long is given up without an error.
QCoro::Task<> sendToPrinter(QString address, int port, QByteArray bytes,
                            std::chrono::milliseconds timeout = kPrinterTimeout);

} // namespace ostrel
