#pragma once

#include <QJSEngine>

namespace ostrel {

// Hands QML the process's one object of a singleton type without giving QML its ownership.
template <typename T>
T* cppOwnedSingleton()
{
    static T instance(nullptr);
    QJSEngine::setObjectOwnership(&instance, QJSEngine::CppOwnership);
    return &instance;
}

} // namespace ostrel
