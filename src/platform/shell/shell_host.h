#pragma once

#include "platform/shell/method_channel.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <functional>
#include <memory>

class QQuickView;

namespace ostrel {

inline constexpr const char* kWindowChannelName = "ostrel/window";
inline constexpr const char* kAudioChannelName = "ostrel/audio";

// What the program hands the application library when it starts it: the engine's view, the
// program's arguments and the two channels, which the program owns and releases when the window
// goes. Header-only: both deliverables see the same definition.
struct ShellHost {
    QQuickView* view = nullptr;
    // Handed on unchanged; the application does not read them.
    QStringList arguments;
    std::weak_ptr<MethodChannel> windowChannel;
    std::weak_ptr<MethodChannel> audioChannel;
    // Set by the application: run when the window is asked to close; the window closes and the
    // program ends once it has finished.
    std::function<QCoro::Task<>()> exitRequested;
};

// The application library's one exported entry point, looked up by this name. False when the
// application could not start its UI.
inline constexpr const char* kApplicationEntryName = "ostrelApplicationMain";
using ApplicationEntry = bool (*)(ShellHost* host);

} // namespace ostrel
