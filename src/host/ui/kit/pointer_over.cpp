// Whether the window's pointer rests over an item.
#include "host/ui/kit/pointer_over.h"

#include "host/ui/kit/press_rule.h"

namespace ostrel {

// Compares the pointer position held by the window's PressRule with the area and signals only when
// the answer changes. A new window drops the old rule's signal before its own rule is followed,
// and showing or hiding the item checks again without waiting for the pointer to move.
void PointerOver::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemSceneChange) {
        if (m_rule)
            disconnect(m_rule, nullptr, this, nullptr);
        m_rule = value.window ? &PressRule::of(value.window) : nullptr;
        if (m_rule)
            connect(m_rule, &PressRule::pointerMoved, this, &PointerOver::check);
        check();
    } else if (change == ItemVisibleHasChanged) {
        check();
    }
    QQuickItem::itemChange(change, value);
}

void PointerOver::check()
{
    const auto at = m_rule ? m_rule->pointer() : std::nullopt;
    // If the chosen area is destroyed, its pointer turns null and this item counts again.
    const QQuickItem* area = m_area ? m_area.get() : this;
    const bool over = at && isVisible() && area->isVisible() && area->contains(area->mapFromScene(*at));
    if (over == m_over)
        return;
    m_over = over;
    Q_EMIT overChanged();
}

} // namespace ostrel
