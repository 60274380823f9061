#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <stdexcept>

class QQmlEngine;
class QJSEngine;

namespace ostrel {

// The window side of full screen: answers the state the window has afterwards, or none.
class WindowChannel {
public:
    virtual ~WindowChannel() = default;
    virtual QCoro::Task<std::optional<bool>> setFullScreen(bool on) = 0;
};

// What the window reports when it can't do what was asked; swallowed by FullScreen.
class WindowChannelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The channel over a Qt window.
class QtWindowChannel : public WindowChannel {
public:
    explicit QtWindowChannel(QWindow* window) : m_window(window) {}
    QCoro::Task<std::optional<bool>> setFullScreen(bool on) override;

private:
    QPointer<QWindow> m_window;
};

// Whether the host's window covers the whole screen; it changes only by the window's answer.
class FullScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool on READ on NOTIFY onChanged)

public:
    // No default constructor, so that QML takes the one instance from create().
    explicit FullScreen(QObject* parent) : QObject(parent) {}
    static FullScreen* create(QQmlEngine*, QJSEngine*);
    [[nodiscard]] static FullScreen& instance();

    // Without a channel (no window yet) the requests change nothing.
    void setChannel(std::unique_ptr<WindowChannel> channel);
    [[nodiscard]] bool on() const { return m_on; }

    QCoro::Task<> set(bool on);
    Q_INVOKABLE void toggle();

Q_SIGNALS:
    void onChanged();

private:
    std::unique_ptr<WindowChannel> m_channel;
    bool m_on = false;
};

} // namespace ostrel
