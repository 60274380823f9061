// The problems card over a real error log file, and this computer's appearance and palette
// applied at once through its preferences.
#include "app/root/device_preferences.h"
#include "dialog_window.h"
#include "host/services/staff/error_log.h"
#include "host/ui/kit/snack_bars.h"
#include "host/ui/kit/theme_object.h"
#include "host/ui/system/problems_model.h"
#include "host/ui/system/this_device_model.h"
#include "support/run_task.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QTemporaryDir>

namespace ostrel {
namespace {

// The tests load the real QML sections into a test window and check them together with their
// models. The problems model reads the end of a log file into one text, which the section shows,
// copies or clears. On the device card a click on a chip goes through the model to the shared
// preferences, which change the theme and write a JSON file. Each test has its own temporary
// folder. The preferences, theme, snack bar and clipboard are shared by the whole process, so
// their state can carry over between tests.
class ProblemsSection : public ::testing::Test {
protected:
    // The order of these members matters: the path needs the folder, and the log needs the path.
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("errors.log"));
    ErrorLog log{file};
    test::DialogWindow ui;

    // Goes before the model it shows.
    std::unique_ptr<QQuickItem> show(ProblemsModel& model)
    {
        QQmlComponent component(&ui.engine);
        component.setData("import QtQuick\nimport Ostrel.System\nProblemsSection { width: 700 }", QUrl(QStringLiteral("problems.qml")));
        // The model is passed in at creation, so the section's bindings already have it when they
        // are first evaluated.
        auto* section = qobject_cast<QQuickItem*>(component.createWithInitialProperties({{"model", QVariant::fromValue(static_cast<QObject*>(&model))}}));
        EXPECT_TRUE(section) << component.errorString().toStdString();
        // A parent item only places the section in the window's scene. The returned pointer owns
        // it and deletes it.
        section->setParentItem(ui.screen);
        test::processEvents();
        return std::unique_ptr<QQuickItem>(section);
    }
    // A missing item counts as hidden, so a false result does not prove that the name exists.
    static bool visible(QQuickItem* section, const char* name)
    {
        QQuickItem* item = test::DialogWindow::itemNamed(section, QString::fromLatin1(name));
        return item && item->isVisible();
    }
};

TEST_F(ProblemsSection, ShowsAndCopiesTheLastTwoHundredLines)
{
    QStringList lines;
    for (int i = 1; i <= 250; ++i)
        lines << QStringLiteral("2026-03-10 12:00:00 error %1").arg(i);
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The extra blank line at the end must not take up one of the two hundred places.
    out.write((lines.join(u'\n') + QStringLiteral("\n\n")).toUtf8());
    out.close();

    ProblemsModel model(&log, nullptr);
    // Nobody calls `read()` here: the model starts reading when it is created, and the text
    // arrives later.
    ASSERT_TRUE(test::runUntil([&] { return !model.text().isEmpty(); }));
    // 250 lines less the first 50 leaves errors 51 to 250, still oldest first.
    EXPECT_EQ(model.text(), lines.mid(50).join(u'\n'));
    const auto shown = show(model);
    QQuickItem* section = shown.get();
    EXPECT_TRUE(visible(section, "problemsText"));
    EXPECT_FALSE(visible(section, "noProblems"));

    model.copy(ui.screen);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), lines.mid(50).join(u'\n'));
    EXPECT_EQ(SnackBars::instance().text(), QStringLiteral("Copied"));
    SnackBars::instance().dismiss();

    auto clearing = model.clearLog(ui.screen);
    ASSERT_TRUE(test::runUntil([&] { return ui.openDialogs().size() == 1; }));
    EXPECT_EQ(ui.openDialogs().back()->property("title").toString(), QStringLiteral("Clear the problems log?"));
    ui.openDialogs().back()->property("reply").value<DialogResult*>()->accept(true);
    test::runTask(std::move(clearing));
    // Clearing empties the file itself and not just the text on screen.
    EXPECT_EQ(QFileInfo(file).size(), 0);
    EXPECT_EQ(model.text(), QString());
    // The same section is still shown, so it has to follow the model's change without being
    // created again.
    EXPECT_TRUE(visible(section, "noProblems"));

    // New errors show only after "Refresh".
    test::runTask(log.record(QStringLiteral("Printer offline")));
    test::processEvents();
    EXPECT_EQ(model.text(), QString());
    test::runTask(model.read());
    // Only the ending is compared, because a recorded line may have more in front of the message.
    EXPECT_TRUE(model.text().endsWith(QStringLiteral("Printer offline")));
}

TEST_F(ProblemsSection, NoFileOrNoLogShowsNoProblems)
{
    // Nothing has been written to the log yet, which has to read as an empty text and not as an
    // error.
    ProblemsModel model(&log, nullptr);
    test::runTask(model.read());
    EXPECT_EQ(model.text(), QString());
    // The temporary section lives until the end of this statement and so goes before the model.
    EXPECT_TRUE(visible(show(model).get(), "noProblems"));

    // A null log is allowed: reading still finishes and leaves the text empty.
    ProblemsModel without(nullptr, nullptr);
    test::runTask(without.read());
    EXPECT_EQ(without.text(), QString());
}

// Points the shared preferences at a file in a temporary folder for the length of one test, so the
// chips never touch the real settings of the computer running it.
class ThisDevice : public ::testing::Test {
protected:
    test::DialogWindow ui;
    QTemporaryDir dir;
    DevicePreferences& preferences = DevicePreferences::instance();

    ThisDevice()
    {
        // The file does not exist yet, so each test begins with the default appearance and
        // palette.
        preferences.start(DeviceConfigStore::open(dir.filePath(QStringLiteral("preferences.json"))), &ui.engine);
        // The chip labels are compared in English, so the language is fixed here.
        preferences.setStaffLanguage(QStringLiteral("en"));
    }
    // A destructor's body runs before the members are destroyed. The preferences therefore switch
    // to a store in memory and no engine while the folder and `ui.engine` still exist.
    ~ThisDevice() override { preferences.start(DeviceConfigStore::inMemory(), nullptr); }

    std::unique_ptr<QQuickItem> show(ThisDeviceModel& model)
    {
        QQmlComponent component(&ui.engine);
        component.setData("import QtQuick\nimport Ostrel.System\nThisDeviceSection { width: 900 }", QUrl(QStringLiteral("device.qml")));
        auto* section = qobject_cast<QQuickItem*>(component.createWithInitialProperties({{"model", QVariant::fromValue(static_cast<QObject*>(&model))}}));
        EXPECT_TRUE(section) << component.errorString().toStdString();
        section->setParentItem(ui.screen);
        test::processEvents();
        return std::unique_ptr<QQuickItem>(section);
    }
    static QQuickItem* chip(QQuickItem* section, const QString& name) { return test::DialogWindow::itemNamed(section, name); }
    // Invokes `clicked` by name, without a mouse event, so position and size play no part.
    static void click(QQuickItem* item) { QMetaObject::invokeMethod(item, "clicked"); }
};

TEST_F(ThisDevice, ChipsApplyAndStoreTheAppearanceAndPaletteAtOnce)
{
    ThisDeviceModel model(preferences, nullptr);
    const auto shown = show(model);
    QQuickItem* section = shown.get();
    QStringList labels;
    for (const char* name : {"appearance_light", "appearance_dark", "appearance_system"}) {
        QQuickItem* item = chip(section, QString::fromLatin1(name));
        ASSERT_TRUE(item) << name;
        labels << item->property("text").toString();
    }
    EXPECT_EQ(labels, QStringList({"Light", "Dark", "Same as the system"}));
    // "Same as the system" is the default. Whether the theme is dark at this point depends on the
    // computer, so it is not checked.
    EXPECT_TRUE(chip(section, QStringLiteral("appearance_system"))->property("selected").toBool());

    click(chip(section, QStringLiteral("appearance_dark")));
    // Checked right after the click with no events processed in between, so the change has to
    // happen within the click.
    EXPECT_TRUE(Theme::instance().dark());
    EXPECT_TRUE(chip(section, QStringLiteral("appearance_dark"))->property("selected").toBool());
    EXPECT_FALSE(chip(section, QStringLiteral("appearance_system"))->property("selected").toBool());
    // A second click on the selected chip must leave it selected and not switch it off.
    click(chip(section, QStringLiteral("appearance_dark")));
    EXPECT_TRUE(chip(section, QStringLiteral("appearance_dark"))->property("selected").toBool());

    click(chip(section, QStringLiteral("palette_lavender")));
    EXPECT_EQ(Theme::instance().palette(), QStringLiteral("lavender"));
    EXPECT_TRUE(chip(section, QStringLiteral("palette_lavender"))->property("selected").toBool());

    // Stored in this computer's preferences, not in the restaurant's data.
    const DeviceConfig stored = DeviceConfigStore::open(dir.filePath(QStringLiteral("preferences.json"))).load();
    // The values come from a second store opened on the same path, so they were already in the
    // file and not just in the running preferences.
    EXPECT_EQ(stored.appearance, AppearanceMode::dark);
    EXPECT_EQ(stored.palette, AppPalette::lavender);

    // Going back from dark shows that the theme follows the choice in both directions.
    click(chip(section, QStringLiteral("appearance_light")));
    EXPECT_FALSE(Theme::instance().dark());
}

} // namespace
} // namespace ostrel
