#pragma once

#include "host/ui/kit/snack_bars.h"
#include "host/ui/reports/screens_home.h"
#include "sample_fill.h"
#include "support/dialog_window.h"

#include <QQmlComponent>

namespace ostrel::test {

// A screen of the printers' module in a real window over the process's host, signed in as the
// sample owner.
class PrintersScreen : public ::testing::Test {
protected:
    PrintersScreen()
    {
        fillAndWait(host, &signInSampleOwner, [this] { return host.session()->canManage(); });
        clearSnacks();
    }

    // The item of QML `text`, placed on the window's screen item.
    QQuickItem* make(const char* text)
    {
        QQmlComponent component(&window.engine);
        component.setData(QByteArray("import QtQuick\nimport Ostrel.Printers\n") + text, QUrl(QStringLiteral("item.qml")));
        auto* item = qobject_cast<QQuickItem*>(component.create());
        if (!item)
            throw std::runtime_error(component.errorString().toStdString());
        item->setParent(window.screen);
        item->setParentItem(window.screen);
        return item;
    }
    static void click(QObject* button)
    {
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->property("enabled").toBool()) << button->objectName().toStdString();
        QMetaObject::invokeMethod(button, "clicked");
    }
    static bool waitFor(const std::function<bool()>& done) { return runUntil(done); }
    static void clearSnacks()
    {
        while (SnackBars::instance().shown())
            SnackBars::instance().dismiss();
    }
    bool snack(const QString& text)
    {
        return waitFor([&] { return SnackBars::instance().text() == text; });
    }

    ScreensHome home;
    HostProviders& host = HostProviders::instance();
    HostCore& core = host.core();
    DialogWindow window;
};

} // namespace ostrel::test
