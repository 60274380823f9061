// Every dialog of the staff screens built on the modal frame, with more content than the window
// holds, in the smallest window and in the commonest small screen: its main action lies wholly in
// the window and runs when clicked at its centre, and its body's last field scrolls into view, by
// focus and by the mouse wheel alone.
#include "dialog_window.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/kit_setup.h"
#include "host/ui/kit/reveal.h"
#include "host/ui/root/host_fixture.h"
#include "sample_menu_page.h"
#include "screenshot.h"

#include <QDirIterator>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace ostrel {
namespace {

struct ModalType {
    QString module;
    QString name;
};

// The QML module of each folder of screens.
const QMap<QString, QString> kModules{{"bill", "Ostrel.Bill"},         {"floor", "Ostrel.Floor"},
                                      {"menu", "Ostrel.Menu"},         {"order", "Ostrel.Order"},
                                      {"orders", "Ostrel.Orders"},     {"printers", "Ostrel.Printers"},
                                      {"reports", "Ostrel.Reports"},   {"root", "Ostrel.Host"},
                                      {"settings", "Ostrel.Settings"}, {"shell", "Ostrel.Shell"},
                                      {"social", "Ostrel.Social"},     {"system", "Ostrel.System"},
                                      {"table", "Ostrel.Table"},       {"tables", "Ostrel.Tables"}};

// Every file of the staff screens whose root is the modal frame.
std::vector<ModalType> modalTypes()
{
    static const QRegularExpression root(QStringLiteral(R"(^HostModal \{)"), QRegularExpression::MultilineOption);
    std::vector<ModalType> types;
    QDirIterator files(QStringLiteral(OSTREL_SOURCE_DIR "/host/ui"), {QStringLiteral("*.qml")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        QFile text(file.filePath());
        if (!text.open(QIODevice::ReadOnly) || !root.match(QString::fromUtf8(text.readAll())).hasMatch())
            continue;
        const QString folder = file.dir().absolutePath().section(u'/', -2, -2);
        EXPECT_TRUE(kModules.contains(folder)) << folder.toStdString();
        types.push_back({kModules.value(folder), file.baseName()});
    }
    std::ranges::sort(types, {}, &ModalType::name);
    return types;
}

// Lists long enough to overflow any window, for the dialogs that take them.
QVariantList rows(int count, const std::function<QVariantMap(int)>& row)
{
    QVariantList list;
    for (int i = 1; i <= count; ++i)
        list << row(i);
    return list;
}
void overflow(QObject& dialog)
{
    const auto table = [](int i) {
        return QVariantMap{{"id", i}, {"title", QStringLiteral("Table %1").arg(i)}, {"subtitle", QStringLiteral("Main hall")},
                           {"text", QStringLiteral("Table %1").arg(i)}};
    };
    const auto file = [](int i) {
        const QString name = QStringLiteral("menu-%1.ostrel.json").arg(i);
        return QVariantMap{{"name", name}, {"path", QStringLiteral("/tmp/") + name}, {"label", name}, {"folder", name}};
    };
    for (const auto& [property, list] : {std::pair{"candidates", rows(40, table)}, std::pair{"tables", rows(40, table)},
                                         std::pair{"files", rows(30, file)}, std::pair{"copies", rows(30, file)}}) {
        if (dialog.property(property).isValid())
            dialog.setProperty(property, list);
    }
}

bool within(const QQuickItem& item, const QRectF& area)
{
    const QRectF shown = item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
    return area.adjusted(-1, -1, 1, 1).contains(shown);
}

// The body's last visible field, or its last visible item when it has no field.
QQuickItem* lastField(QQuickItem* item, QQuickItem* last = nullptr)
{
    for (QQuickItem* child : item->childItems()) {
        if (!child->isVisible() || child->width() <= 0 || child->height() <= 0)
            continue;
        if (child->inherits("QQuickTextInput") || child->inherits("QQuickTextEdit"))
            last = child;
        else if (QQuickItem* inner = lastField(child, nullptr))
            last = inner;
        else if (!last || !(last->inherits("QQuickTextInput") || last->inherits("QQuickTextEdit")))
            last = child;
    }
    return last;
}

// The body's lowest visible control that Tab reaches.
QQuickItem* lowestControl(QQuickItem* body, QQuickItem* item, QQuickItem* lowest = nullptr)
{
    for (QQuickItem* child : item->childItems()) {
        if (!child->isVisible() || child->width() <= 0 || child->height() <= 0)
            continue;
        const auto bottom = [body](QQuickItem* i) { return i->mapRectToItem(body, QRectF(0, 0, i->width(), i->height())).bottom(); };
        if (child->activeFocusOnTab() && (!lowest || bottom(child) >= bottom(lowest)))
            lowest = child;
        lowest = lowestControl(body, child, lowest);
    }
    return lowest;
}

// The lowest visible item of a body that does not scroll itself, text and notes included.
QQuickItem* lowestItem(QQuickItem* body, QQuickItem* item, QQuickItem* lowest = nullptr)
{
    for (QQuickItem* child : item->childItems()) {
        if (!child->isVisible() || child->width() <= 0 || child->height() <= 0)
            continue;
        const auto bottom = [body](QQuickItem* i) { return i->mapRectToItem(body, QRectF(0, 0, i->width(), i->height())).bottom(); };
        // Deeper wins a tie, so a column gives way to its last line.
        if (!lowest || bottom(child) >= bottom(lowest))
            lowest = child;
        // A list inside scrolls its own rows.
        if (!child->inherits("QQuickFlickable"))
            lowest = lowestItem(body, child, lowest);
    }
    return lowest;
}

bool anyMoving(const QObject& dialog)
{
    const auto flickables = dialog.findChildren<QQuickItem*>();
    return std::ranges::any_of(flickables, [](const QQuickItem* i) { return i->property("moving").toBool(); });
}

// One notch of the mouse wheel downwards at the point, then the scrolling it started runs out.
// Each notch is stamped later than the last, as a real wheel's are: a view takes a notch with
// the stamp of the one before as a repeat and ignores it.
void wheelDown(QQuickWindow& window, const QObject& dialog, QPointF at)
{
    static ulong stamp = 0;
    QWheelEvent notch(at, window.mapToGlobal(at), {}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    notch.setTimestamp(stamp += 500);
    QCoreApplication::sendEvent(&window, &notch);
    test::runUntil([&] { return !anyMoving(dialog); });
}

class EveryDialog : public test::ScreenHostFixture {
protected:
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem* loader = nullptr;

    void SetUp() override
    {
        start(screenHostOptions(dataDirectory()));
        ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
        // The sample menu and its owner; the other samples' dialogs take what they need from them.
        fillSampleMenu(host);
        setCurrentStaffLanguage(QStringLiteral("en"));
        setUpKit(engine);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nWindow { visible: true; Loader { objectName: \"loader\"; anchors.fill: parent } }",
                          QUrl(QStringLiteral("window.qml")));
        window.reset(qobject_cast<QQuickWindow*>(component.create()));
        ASSERT_TRUE(window) << component.errorString().toStdString();
        loader = window->findChild<QQuickItem*>(QStringLiteral("loader"));
        ASSERT_TRUE(loader);
    }

    static QQuickItem* bodyViewOf(const QObject& dialog)
    {
        return test::DialogWindow::itemNamed(dialog.property("contentItem").value<QQuickItem*>(), QStringLiteral("modalBody"));
    }

    // The dialog of this type opened in the window, with lists longer than the window holds: its
    // sample when it has one, else itself empty.
    QObject* open(const ModalType& type)
    {
        const QString made = sampledItems().contains(type.name) && type.name != u"DayDetails"
                                 ? QStringLiteral("import Ostrel.Samples\n%1Sample {}").arg(type.name)
                                 : QStringLiteral("import %1\nItem { %2 { id: dialog; parent: Overlay.overlay }"
                                                  " Component.onCompleted: dialog.open() }")
                                       .arg(type.module, type.name);
        auto* component = new QQmlComponent(&engine, loader);
        component->setData(("import QtQuick\nimport QtQuick.Controls\n" + made).toUtf8(), QUrl(QStringLiteral("dialog.qml")));
        EXPECT_TRUE(component->isReady()) << component->errorString().toStdString();
        loader->setProperty("sourceComponent", QVariant::fromValue(component));
        QObject* dialog = nullptr;
        test::runUntil([&] {
            for (QObject* child : window->findChildren<QObject*>()) {
                if (child->property("footerItems").isValid() && child->property("opened").toBool())
                    dialog = child;
            }
            return dialog != nullptr;
        });
        if (dialog)
            overflow(*dialog);
        return dialog;
    }

    void close()
    {
        loader->setProperty("sourceComponent", QVariant());
        test::runUntil([&] {
            const auto objects = window->findChildren<QObject*>();
            return std::ranges::none_of(objects, [](QObject* o) { return o->inherits("QQuickPopup") && o->property("visible").toBool(); });
        });
    }
};

TEST_F(EveryDialog, FitsTheSmallWindowsWithItsMainActionInReachAndItsLastFieldScrolledIntoView)
{
    const std::vector<ModalType> types = modalTypes();
    ASSERT_GE(types.size(), 20u);
    for (const QSize size : {QSize(1024, 700), QSize(1366, 768)}) {
        window->resize(size);
        const QRectF shownArea(QPointF(0, 0), QSizeF(size));
        for (const ModalType& type : types) {
            SCOPED_TRACE(QStringLiteral("%1 at %2x%3").arg(type.name).arg(size.width()).arg(size.height()).toStdString());
            QObject* dialog = open(type);
            ASSERT_TRUE(dialog);
            auto* frame = dialog->property("contentItem").value<QQuickItem*>();
            QQuickItem* bodyView = bodyViewOf(*dialog);
            ASSERT_TRUE(bodyView);
            EXPECT_TRUE(test::runUntil([&] { return within(*frame, shownArea); }));

            // The last field, focused or shown by the frame, lies inside the body's view.
            auto* body = dialog->property("body").value<QQuickItem*>();
            ASSERT_TRUE(body);
            QQuickItem* last = lastField(body);
            if (!last)
                last = body;
            if (last->inherits("QQuickTextInput") || last->inherits("QQuickTextEdit"))
                last->forceActiveFocus();
            else
                revealIn(bodyView, last);
            const QRectF view = bodyView->mapRectToScene(QRectF(0, 0, bodyView->width(), bodyView->height()));
            EXPECT_TRUE(test::runUntil([&] { return within(*last, view); }));

            // The main action, whole in the window, runs on a click at its centre.
            QQmlListReference footer(dialog, "footerItems");
            if (footer.count() > 0) {
                auto* main = qobject_cast<QQuickItem*>(footer.at(footer.count() - 1));
                EXPECT_TRUE(test::runUntil([&] { return within(*main, shownArea); }));
                main->setProperty("enabled", true);
                QSignalSpy clicks(main, SIGNAL(clicked()));
                QTest::mouseClick(window.get(), Qt::LeftButton, {}, main->mapToScene(QPointF(main->width() / 2, main->height() / 2)).toPoint());
                EXPECT_EQ(clicks.count(), 1);
            }
            close();
        }
    }
}

TEST_F(EveryDialog, TheWheelOverTheBodyBringsTheLastFieldOfEachPageIntoView)
{
    window->resize(1024, 700);
    for (const char* language : {"ru", "de"})
    for (const ModalType& type : modalTypes()) {
        SCOPED_TRACE(language);
        setCurrentStaffLanguage(QString::fromLatin1(language));
        SCOPED_TRACE(type.name.toStdString());
        QObject* dialog = open(type);
        ASSERT_TRUE(dialog);
        QQuickItem* bodyView = bodyViewOf(*dialog);
        ASSERT_TRUE(bodyView);
        auto* tabs = dialog->property("tabs").value<QQuickItem*>();
        const int pages = tabs && tabs->property("count").isValid() ? tabs->property("count").toInt() : 1;
        for (int page = 0; page < pages; ++page) {
            SCOPED_TRACE(page);
            if (tabs)
                tabs->setProperty("currentIndex", page);
            test::processEvents();
            auto* body = dialog->property("body").value<QQuickItem*>();
            QQuickItem* last = lowestControl(body, body);
            if (!last)
                continue;
            const QRectF view = bodyView->mapRectToScene(QRectF(0, 0, bodyView->width(), bodyView->height()));
            for (int notch = 0; notch < 100 && !within(*last, view); ++notch)
                wheelDown(*window, *dialog, view.center());
            EXPECT_TRUE(within(*last, view));
            // A plain body's last line, a note or a total that no key reaches, comes into view too.
            if (dialog->property("bodyScrolls").toBool())
                continue;
            QQuickItem* end = lowestItem(body, body);
            for (int notch = 0; notch < 100 && !within(*end, view); ++notch)
                wheelDown(*window, *dialog, view.center());
            EXPECT_TRUE(within(*end, view)) << end->metaObject()->className() << " " << end->property("text").toString().toStdString();
        }
        close();
    }
}

} // namespace
} // namespace ostrel
