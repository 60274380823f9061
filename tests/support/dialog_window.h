#pragma once

#include "host/texts/host_texts.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/kit/kit_setup.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ostrel::test {

// A real window in English with one screen item over which dialogs open.
class DialogWindow {
public:
    DialogWindow()
    {
        setCurrentStaffLanguage(QStringLiteral("en"));
        setUpKit(engine);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nWindow { width: 1300; height: 900; visible: true; Item { objectName: \"screen\" } }",
                          QUrl(QStringLiteral("window.qml")));
        window.reset(qobject_cast<QQuickWindow*>(component.create()));
        if (!window)
            throw std::runtime_error(component.errorString().toStdString());
        screen = window->findChild<QQuickItem*>(QStringLiteral("screen"));
        window->requestActivate();
    }
    ~DialogWindow() { setCurrentStaffLanguage(savedLanguage); }
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    // An item made from QML text on the screen; the window owns it. `imports` are its modules.
    QQuickItem* show(const QByteArray& imports, const QByteArray& qml, const QVariantMap& properties = {})
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\n" + imports + "\n" + qml, QUrl(QStringLiteral("shown.qml")));
        auto* item = qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties));
        EXPECT_TRUE(item) << component.errorString().toStdString();
        if (item) {
            item->setParentItem(screen);
            item->setParent(screen);
        }
        return item;
    }

    // The dialogs open over the window, the newest last.
    [[nodiscard]] std::vector<QObject*> openDialogs() const
    {
        std::vector<QObject*> dialogs;
        for (QObject* child : window->contentItem()->children()) {
            if (child->property("reply").value<DialogResult*>() && child->property("opened").toBool())
                dialogs.push_back(child);
        }
        return dialogs;
    }
    // The control of the top dialog with this object name, list delegates too (they have no
    // object parent, only an item parent).
    [[nodiscard]] QObject* control(const char* name) const
    {
        QObject* dialog = openDialogs().back();
        if (QObject* found = dialog->findChild<QObject*>(QString::fromLatin1(name)))
            return found;
        return itemNamed(dialog->property("contentItem").value<QQuickItem*>(), QString::fromLatin1(name));
    }
    [[nodiscard]] static QQuickItem* itemNamed(QQuickItem* item, const QString& name)
    {
        if (!item || item->objectName() == name)
            return item;
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = itemNamed(child, name))
                return found;
        }
        return nullptr;
    }

    // The texts shown under an item, in their order.
    [[nodiscard]] static QStringList shownTexts(QQuickItem* in)
    {
        QStringList texts;
        for (QQuickItem* child : in->childItems()) {
            if (!child->isVisible())
                continue;
            if (child->inherits("QQuickText"))
                texts << child->property("text").toString();
            texts << shownTexts(child);
        }
        return texts;
    }

    QString savedLanguage = currentStaffLanguage();
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem* screen = nullptr;
};

} // namespace ostrel::test
