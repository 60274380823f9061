// Bringing a field of a scrolling form into view.
#include "host/ui/kit/reveal.h"

#include <QQuickItem>
#include <QVariant>

#include <algorithm>

namespace ostrel {

QQuickItem* flickableOf(QQuickItem* view)
{
    // A ScrollView scrolls the Flickable it holds as its content item.
    if (view && !view->inherits("QQuickFlickable"))
        return view->property("contentItem").value<QQuickItem*>();
    return view;
}

namespace {

bool holds(const QQuickItem* outer, const QQuickItem* item)
{
    for (const QQuickItem* i = item; i; i = i->parentItem()) {
        if (i == outer)
            return true;
    }
    return false;
}

bool showsProblem(const QQuickItem& item)
{
    if (!item.property("error").toString().isEmpty())
        return true;
    return !item.property("check").toString().isEmpty() && item.property("checking").toBool();
}

// Scrolls one Flickable so that the item shows whole in it.
void revealInOne(QQuickItem* flickable, QQuickItem* item, double margin)
{
    auto* content = flickable->property("contentItem").value<QQuickItem*>();
    if (!content)
        return;
    const QRectF shown = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
    const double room = flickable->height();
    double y = flickable->property("contentY").toDouble();
    if (shown.bottom() + margin > y + room)
        y = shown.bottom() + margin - room;
    if (shown.top() - margin < y)
        y = shown.top() - margin;
    scrollTo(flickable, y);
}

} // namespace

void scrollTo(QQuickItem* flickable, double y)
{
    // A list's content may start above 0, and its margins scroll with it.
    const double origin = flickable->property("originY").toDouble();
    const double start = origin - flickable->property("topMargin").toDouble();
    const double end = std::max(start, origin + flickable->property("contentHeight").toDouble() +
                                           flickable->property("bottomMargin").toDouble() - flickable->height());
    flickable->setProperty("contentY", std::clamp(y, start, end));
}

void revealIn(QQuickItem* view, QQuickItem* item, double margin)
{
    QQuickItem* outer = flickableOf(view);
    if (!outer || !item || !holds(outer, item))
        return;
    // Inner lists and scroll views first, then the view itself.
    for (QQuickItem* i = item->parentItem(); i; i = i->parentItem()) {
        if (i->inherits("QQuickFlickable"))
            revealInOne(i, item, margin);
        if (i == outer)
            return;
    }
}

QQuickItem* firstShownProblem(QQuickItem* root)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (showsProblem(*root))
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = firstShownProblem(child))
            return found;
    }
    return nullptr;
}

} // namespace ostrel
