#pragma once

class QQuickItem;

namespace ostrel {

// The Flickable a view scrolls: the view itself, or the one a ScrollView holds.
[[nodiscard]] QQuickItem* flickableOf(QQuickItem* view);

// Scrolls a Flickable to `y`, kept within its content and margins.
void scrollTo(QQuickItem* flickable, double y);

// Scrolls a Flickable (or the one a ScrollView holds), and every list or scroll view between it
// and the item, so that an item of its content shows whole with `margin` to spare; an item taller
// than the view shows its top. An item outside the view leaves it alone.
void revealIn(QQuickItem* view, QQuickItem* item, double margin = 8);

// The first visible field under `root`, in the order of the tree, that shows a check's message:
// a form field's `error`, or a `check` once the field is `checking`. Null when none does.
[[nodiscard]] QQuickItem* firstShownProblem(QQuickItem* root);

} // namespace ostrel
