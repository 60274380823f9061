#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class PressRule;

// Whether the pointer rests over the item, from its window's own pointer events: a list may hold
// its layout while `over`. (Hover handlers do not hear the pointer over controls that take it.)
class PointerOver : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool over READ over NOTIFY overChanged)
    // The item whose area counts, when not this one (an item a layout places cannot fill a view).
    Q_PROPERTY(QQuickItem* area MEMBER m_area NOTIFY areaChanged)

public:
    explicit PointerOver(QQuickItem* parent = nullptr) : QQuickItem(parent) {}

    [[nodiscard]] bool over() const { return m_over; }

Q_SIGNALS:
    void overChanged();
    void areaChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void check();

    QPointer<PressRule> m_rule;
    QPointer<QQuickItem> m_area;
    bool m_over = false;
};

} // namespace ostrel
