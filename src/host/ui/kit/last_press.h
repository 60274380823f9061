#pragma once

#include <QObject>
#include <QPointF>

#include <optional>

class QQuickWindow;

namespace ostrel {

// The last press of a mouse button in the application's windows, for telling the rest of a
// double click from a click of its own.
class LastPress : public QObject {
public:
    // Watches the application's events from now on; once is enough for every engine.
    static void install();
    // Where in this window (its scene) the last press came, when it came no longer ago than a
    // double click may take.
    [[nodiscard]] static std::optional<QPointF> recent(const QQuickWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace ostrel
