// Keeping a scrolling view's visible rows in place while rows come and go above them.
#include "host/ui/kit/scroll_anchor.h"

#include "host/ui/kit/reveal.h"

#include <QQuickWindow>

#include <cmath>
#include <tuple>

namespace ostrel {

namespace {

// Moves smaller than this are rounding, not rows.
constexpr qreal kStill = 0.5;

} // namespace

ScrollAnchor::ScrollAnchor(QQuickItem* parent) : QQuickItem(parent) {}

void ScrollAnchor::setView(QQuickItem* view)
{
    if (view == m_view)
        return;
    if (m_flickable)
        disconnect(m_flickable, nullptr, this, nullptr);
    m_view = view;
    m_flickable = nullptr;
    m_anchor.clear();
    attach();
    Q_EMIT viewChanged();
}

void ScrollAnchor::componentComplete()
{
    QQuickItem::componentComplete();
    attach();
}

void ScrollAnchor::attach()
{
    // A ScrollView makes its Flickable only once its content comes.
    if (!m_flickable) {
        m_flickable = flickableOf(m_view);
        // Scrolling picks a new anchor; rows that move while it stays are what the anchor undoes.
        if (m_flickable)
            connect(m_flickable, SIGNAL(contentYChanged()), this, SLOT(scrolled()));
    }
    if (rowsItem() != m_watched)
        watchRows();
}

void ScrollAnchor::setRows(QQuickItem* rows)
{
    if (rows == m_rows)
        return;
    m_rows = rows;
    m_anchor.clear();
    attach();
    Q_EMIT rowsChanged();
}

QQuickItem* ScrollAnchor::rowsItem() const
{
    if (m_rows)
        return m_rows;
    return m_flickable ? m_flickable->property("contentItem").value<QQuickItem*>() : nullptr;
}

void ScrollAnchor::watchRows()
{
    for (const QMetaObject::Connection& watch : std::as_const(m_rowWatches))
        disconnect(watch);
    m_rowWatches.clear();
    if (m_watched)
        disconnect(m_watched, nullptr, this, nullptr);
    m_watched = rowsItem();
    if (!m_watched)
        return;
    connect(m_watched, &QQuickItem::childrenChanged, this, &ScrollAnchor::watchRows);
    // Rows in a part of the page move with it when what stands above them changes.
    connect(m_watched, &QQuickItem::yChanged, this, &QQuickItem::polish);
    const QList<QQuickItem*> children = m_watched->childItems();
    m_rowWatches.reserve(children.size() * 3);
    for (QQuickItem* child : children) {
        for (const auto signal : {&QQuickItem::yChanged, &QQuickItem::heightChanged, &QQuickItem::visibleChanged})
            m_rowWatches << connect(child, signal, this, &QQuickItem::polish);
    }
    polish();
}

qreal ScrollAnchor::topOf(QQuickItem* row) const
{
    auto* content = m_flickable->property("contentItem").value<QQuickItem*>();
    return content ? row->mapToItem(content, QPointF(0, 0)).y() : row->y();
}

QString ScrollAnchor::keyOf(const QQuickItem* row) const
{
    return row->isVisible() ? row->property(m_keyProperty.constData()).toString() : QString();
}

void ScrollAnchor::scrolled()
{
    polish();
}

void ScrollAnchor::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemSceneChange) {
        disconnect(m_focusWatch);
        if (value.window)
            m_focusWatch = connect(value.window, &QQuickWindow::activeFocusItemChanged, this, &ScrollAnchor::focusMoved);
    }
    QQuickItem::itemChange(change, value);
}

void ScrollAnchor::focusMoved()
{
    QQuickItem* focused = window() ? window()->activeFocusItem() : nullptr;
    if (!focused)
        return;
    // Only the keyboard: a click must not scroll what is under the pointer.
    const QVariant reason = focused->property("focusReason");
    if (!reason.isValid() || (reason.toInt() != Qt::TabFocusReason && reason.toInt() != Qt::BacktabFocusReason))
        return;
    // After the focus change is through, so that the control stands where it will be drawn.
    QMetaObject::invokeMethod(
        this, [this, item = QPointer<QQuickItem>(focused)] { revealIn(m_view, item); }, Qt::QueuedConnection);
}

void ScrollAnchor::updatePolish()
{
    attach();
    if (!m_flickable || !m_watched)
        return;
    bool kept = false;
    if (!m_anchor.isEmpty()) {
        for (QQuickItem* row : m_watched->childItems()) {
            if (keyOf(row) != m_anchor)
                continue;
            const qreal top = topOf(row);
            if (std::abs(top - m_anchorTop) > kStill) {
                // At the ends of the content the view cannot follow all the way.
                scrollTo(m_flickable, m_flickable->property("contentY").toDouble() + top - m_anchorTop);
                m_anchorTop = top;
                m_pickedAt = m_flickable->property("contentY").toDouble();
            }
            kept = true;
            break;
        }
    }
    // The anchor stays until the view scrolls or it leaves: a row just made may not stand in its
    // place yet, and must not take over before it does.
    if (!kept || std::abs(m_flickable->property("contentY").toDouble() - m_pickedAt) > kStill)
        pick();
}

void ScrollAnchor::pick()
{
    const qreal from = m_flickable->property("contentY").toDouble();
    const qreal to = from + m_flickable->height();
    // The first row whose top is in sight, else the first row cut by the top edge: a row half
    // above the view may still grow, and its top is not what the eye holds.
    QQuickItem* first = nullptr;
    std::tuple<bool, qreal, qreal> firstRank;
    for (QQuickItem* row : m_watched->childItems()) {
        if (keyOf(row).isEmpty())
            continue;
        const qreal top = topOf(row);
        if (top + row->height() <= from || top >= to)
            continue;
        const std::tuple<bool, qreal, qreal> rank(top < from, top, row->x());
        if (!first || rank < firstRank) {
            first = row;
            firstRank = rank;
        }
    }
    m_anchor = first ? keyOf(first) : QString();
    m_anchorTop = std::get<1>(firstRank);
    m_pickedAt = from;
}

} // namespace ostrel
