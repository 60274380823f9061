#pragma once

#include <QQuickItem>

namespace ostrel::test {

// The text items under `in`, at any depth.
inline QList<QQuickItem*> textItems(QQuickItem* in)
{
    QList<QQuickItem*> found;
    for (QQuickItem* child : in->childItems()) {
        if (child->inherits("QQuickText") || child->inherits("QQuickTextEdit"))
            found << child;
        found << textItems(child);
    }
    return found;
}

} // namespace ostrel::test
