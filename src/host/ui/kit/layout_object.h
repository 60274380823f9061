#pragma once

#include "host/ui/kit/layout_rules.h"
#include "host/ui/kit/reveal.h"

#include <QObject>
#include <QQuickItem>
#include <QSet>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

// The page kit's size rules for QML.
class PageLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double popupMargin READ popupMargin CONSTANT)
    Q_PROPERTY(bool popupOpen READ popupOpen NOTIFY popupOpenChanged)

public:
    enum Size { Small = int(ModalSize::small), Medium = int(ModalSize::medium), Large = int(ModalSize::large) };
    Q_ENUM(Size)

    // Watches the application's presses for as long as it lives.
    explicit PageLayout(QObject* parent = nullptr);
    // Height 0: as tall as the dialog's content.
    Q_INVOKABLE [[nodiscard]] QSizeF modalBox(int size, double windowWidth, double windowHeight) const
    {
        return ostrel::modalBox(static_cast<ModalSize>(size), {windowWidth, windowHeight});
    }
    Q_INVOKABLE [[nodiscard]] QPointF dropPlace(const QRectF& control, const QSizeF& popup, const QSizeF& window, double gap) const
    {
        return ostrel::dropPlace(control, popup, window, gap);
    }
    // Scroll the view (a Flickable or a ScrollView) to the item, or to the first field under
    // `form` that shows a check's message.
    Q_INVOKABLE void reveal(QQuickItem* view, QQuickItem* item) const { revealIn(view, item); }
    Q_INVOKABLE void revealFirstProblem(QQuickItem* view, QQuickItem* form) const { revealIn(view, firstShownProblem(form)); }

    [[nodiscard]] static double popupMargin() { return kPopupMargin; }
    // Whether a menu or drop-down list is open: tooltips then stay closed, so none covers an entry.
    [[nodiscard]] bool popupOpen() const { return !openPopups_.isEmpty(); }
    Q_INVOKABLE void popupOpened(QObject* popup);
    Q_INVOKABLE void popupClosed(QObject* popup);

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void popupOpenChanged();
    // A mouse button, a finger or a key went down, or the wheel turned, in one of the
    // application's windows.
    void pressedOrScrolled();

private:
    QSet<QObject*> openPopups_;
};

} // namespace ostrel
