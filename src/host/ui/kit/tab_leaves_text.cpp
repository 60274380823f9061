// Tab and Shift+Tab out of multi-line text fields.
#include "host/ui/kit/tab_leaves_text.h"

#include "host/ui/kit/app_filter.h"

#include <QKeyEvent>
#include <QQuickItem>

namespace ostrel {

// Makes Tab and Shift+Tab move the focus out of editable multi-line fields, through an event
// filter on the application that sees the key press before the field does.
void TabLeavesText::install()
{
    installAppFilterOnce<TabLeavesText>();
}

bool TabLeavesText::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->inherits("QQuickTextEdit"))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
    // Shift+Tab usually arrives as Key_Backtab; Key_Tab with Shift held counts as the same.
    const bool back = key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
    if ((!forward && !back) || (key->modifiers() & Qt::ControlModifier) || watched->property("readOnly").toBool())
        return false;
    auto* field = static_cast<QQuickItem*>(watched);
    if (QQuickItem* next = field->nextItemInFocusChain(forward); next && next != field)
        next->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Swallowed even when there is no other item to go to, so the field never inserts a tab
    // character.
    return true;
}

} // namespace ostrel
