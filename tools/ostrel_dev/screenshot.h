#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel {

struct ScreenshotRequest {
    // A type of a registered QML module, "HostPage" or "Ostrel.Kit.HostPage"; a type with a
    // sample ("HostPageSample" in Ostrel.Samples) is shown with the sample's inputs.
    QString item;
    QString language = QStringLiteral("en");
    QSize size{1280, 800};
    bool dark = false;
    // Over a host with data, a screen's running busy indicator means its data is still coming.
    bool waitForData = false;
    // Once the screen has its data: a "New order" alert with a snack bar under it, on the host's
    // shell.
    bool alert = false;
    // Once the screen has its data: the wheel turns this many notches down, then the pointer comes
    // to rest at this point of the window until a tooltip shows. The wheel turns there too, or at
    // the window's middle when the pointer is not to rest anywhere.
    int wheelNotches = 0;
    std::optional<QPoint> hover;
};

struct Screenshot {
    QImage image;
    // Every warning the QML engine gave while building and drawing the item.
    QStringList warnings;
};

// Builds the item in a window off screen and grabs it. Needs a QGuiApplication.
[[nodiscard]] Screenshot renderScreenshot(const ScreenshotRequest& request);

// A sample's bare name ("TableDetail") with the module of the screen it shows
// ("Ostrel.Table.TableDetail"), so it is drawn over the data that module's screens read; any other
// name as given.
[[nodiscard]] QString qualifiedItem(const QString& item);

// The types that have a sample, for tests that look at all of them.
[[nodiscard]] QStringList sampledItems();

} // namespace ostrel
