#pragma once

#include <QCoreApplication>

namespace ostrel {

// Installs one `Filter` on the application, the first time only; the application owns it.
template <class Filter>
void installAppFilterOnce()
{
    static Filter* const filter = [] {
        auto* made = new Filter;
        made->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(made);
        return made;
    }();
    Q_UNUSED(filter);
}

} // namespace ostrel
