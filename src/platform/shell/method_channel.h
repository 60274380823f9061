#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>

namespace ostrel {

// The answer to a call on a method channel: a value, or "not implemented" for a method name the
// other side does not serve.
struct MethodReply {
    bool implemented = true;
    QVariant value;

    [[nodiscard]] static MethodReply success(QVariant value) { return {true, std::move(value)}; }
    [[nodiscard]] static MethodReply notImplemented() { return {false, {}}; }
};

// A handler's reply that is ready at once.
inline QCoro::Task<MethodReply> answered(MethodReply reply)
{
    co_return reply;
}

// A named channel between the program's shell and the application library. Each side serves the
// other's calls by exact method name. Values are null (an invalid QVariant), booleans, 32-bit
// (int) and 64-bit (qint64) integers, strings and maps with string keys. Header-only: both
// deliverables see the same definition.
class MethodChannel {
public:
    using Handler = std::function<QCoro::Task<MethodReply>(QString method, QVariant argument)>;

    explicit MethodChannel(QString name) : m_name(std::move(name)) {}
    MethodChannel(const MethodChannel&) = delete;
    MethodChannel& operator=(const MethodChannel&) = delete;

    [[nodiscard]] const QString& name() const { return m_name; }

    // Calls from the application reach this handler (the shell's).
    void serveShell(Handler handler) { m_shell = std::move(handler); }
    // Calls from the shell reach this handler (the application's).
    void serveApplication(Handler handler) { m_application = std::move(handler); }

    [[nodiscard]] QCoro::Task<MethodReply> callShell(QString method, QVariant argument = {})
    {
        return call(m_shell, std::move(method), std::move(argument));
    }
    [[nodiscard]] QCoro::Task<MethodReply> callApplication(QString method, QVariant argument = {})
    {
        return call(m_application, std::move(method), std::move(argument));
    }

private:
    // The handler is only used before the first suspension, so the channel may go during the call.
    static QCoro::Task<MethodReply> call(const Handler& handler, QString method, QVariant argument)
    {
        if (!handler)
            co_return MethodReply::notImplemented();
        auto answering = handler(std::move(method), std::move(argument));
        co_return co_await answering;
    }

    QString m_name;
    Handler m_shell;
    Handler m_application;
};

} // namespace ostrel
