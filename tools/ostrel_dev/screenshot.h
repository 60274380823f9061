#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace ostrel {

struct ScreenshotRequest {
    // A type of a registered QML module, "HostPage" or "Ostrel.Kit.HostPage"; a type with a
    // sample ("HostPageSample" in Ostrel.Samples) is shown with the sample's inputs.
    QString item;
    QString language = QStringLiteral("en");
    QSize size{1280, 800};
    bool dark = false;
};

struct Screenshot {
    QImage image;
    // Every warning the QML engine gave while building and drawing the item.
    QStringList warnings;
};

// Builds the item in a window off screen and grabs it. Needs a QGuiApplication.
[[nodiscard]] Screenshot renderScreenshot(const ScreenshotRequest& request);

// The types that have a sample, for tests that look at all of them.
[[nodiscard]] QStringList sampledItems();

} // namespace ostrel
