// The theme's selection pair, given to each text field as it takes the focus.
#include "host/ui/kit/selection_colours.h"

#include "host/ui/kit/app_filter.h"

#include "host/ui/kit/theme_object.h"

#include <QEvent>
#include <QVariant>

namespace ostrel {

void SelectionColours::install()
{
    installAppFilterOnce<SelectionColours>();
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
