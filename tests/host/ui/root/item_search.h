// Finds an item of a window by what it is, not by its name.
#pragma once

#include <QQuickItem>

#include <functional>

namespace ostrel::test {

// The first item under `in`, in the order of the tree, that `wanted` picks.
inline QQuickItem* findItem(QQuickItem* in, const std::function<bool(QQuickItem*)>& wanted)
{
    for (QQuickItem* child : in->childItems()) {
        if (wanted(child))
            return child;
        if (QQuickItem* deeper = findItem(child, wanted))
            return deeper;
    }
    return nullptr;
}

} // namespace ostrel::test
