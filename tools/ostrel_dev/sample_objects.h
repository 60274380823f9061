#pragma once

#include <QQmlEngine>

namespace ostrel {

// A sample's object, made in C++ and left to the QML that asked for it.
template <typename T>
T* handedToQml(T* object)
{
    QQmlEngine::setObjectOwnership(object, QQmlEngine::JavaScriptOwnership);
    return object;
}

} // namespace ostrel
