#pragma once

#include "host/ui/kit/layout_rules.h"

#include <QObject>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

// The page kit's size rules for QML.
class PageLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Size { Small = int(ModalSize::small), Medium = int(ModalSize::medium), Large = int(ModalSize::large) };
    Q_ENUM(Size)

    using QObject::QObject;
    // Height 0: as tall as the dialog's content.
    Q_INVOKABLE [[nodiscard]] QSizeF modalBox(int size, double windowWidth, double windowHeight) const
    {
        return ostrel::modalBox(static_cast<ModalSize>(size), {windowWidth, windowHeight});
    }
};

} // namespace ostrel
