#pragma once

#include "run_task.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <iterator>
#include <vector>

namespace ostrel::test {

// Until the window has drawn a frame, so views have made the delegates they show and laid out
// what changed.
inline bool drawn(QQuickWindow& window)
{
    bool swapped = false;
    const auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { swapped = true; });
    window.update();
    const bool done = runUntil([&] { return swapped; }, std::chrono::seconds(60));
    QObject::disconnect(connection);
    return done;
}

// The order id of the card drawn at a point of the scene under `item`: a visible item with an
// `orderId`, not clipped away there. Empty when no card is there.
inline QString orderAt(QQuickItem* item, QPointF scene)
{
    if (!item || !item->isVisible())
        return {};
    const bool inside = item->contains(item->mapFromScene(scene));
    if (item->clip() && !inside)
        return {};
    if (const QString id = item->property("orderId").toString(); !id.isEmpty())
        return inside ? id : QString();
    const QList<QQuickItem*> children = item->childItems();
    // The last child is drawn on top.
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        if (QString id = orderAt(*child, scene); !id.isEmpty())
            return id;
    }
    return {};
}

// The shown order cards under an item: visible items with an `orderId`.
inline std::vector<QQuickItem*> cardItems(QQuickItem* item)
{
    if (!item->isVisible())
        return {};
    if (!item->property("orderId").toString().isEmpty())
        return {item};
    std::vector<QQuickItem*> cards;
    for (QQuickItem* child : item->childItems())
        std::ranges::move(cardItems(child), std::back_inserter(cards));
    return cards;
}

} // namespace ostrel::test
