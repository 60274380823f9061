// The theme's selection pair, given to each text field as it takes the focus.
#include "host/ui/kit/selection_colours.h"

#include "host/ui/kit/theme_object.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVariant>

namespace ostrel {

void SelectionColours::install()
{
    static SelectionColours* const filter = [] {
        auto* made = new SelectionColours;
        made->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(made);
        return made;
    }();
    Q_UNUSED(filter);
}

bool SelectionColours::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && (watched->inherits("QQuickTextInput") || watched->inherits("QQuickTextEdit"))) {
        const Theme& theme = Theme::instance();
        watched->setProperty("selectionColor", theme.selection());
        watched->setProperty("selectedTextColor", theme.onSelection());
    }
    return false;
}

} // namespace ostrel
