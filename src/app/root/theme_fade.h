#pragma once

#include <QImage>
#include <QPropertyAnimation>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <chrono>

namespace ostrel {

// Animates a change of the theme: the window's picture in the old colours, laid over the new
// ones, fades out.
class ThemeFade : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr std::chrono::milliseconds kDuration{200};

    explicit ThemeFade(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

private:
    void fadeFromNow();

    QImage m_before;
    QPropertyAnimation m_fading;
};

} // namespace ostrel
