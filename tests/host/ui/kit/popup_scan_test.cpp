// Every pop-up of the staff screens is one of the kit's, which places it inside the window and lets
// the keys reach its entries (tst_popups.qml checks those): a screen never builds its own.
#include "host/ui/kit/qml_scan.h"

#include <QTemporaryDir>

namespace ostrel {
namespace {

// The controls' own pop-ups, outside the kit's folder.
QStringList popupsOfTheirOwn(const QString& uiFolder)
{
    static const QRegularExpression opening(QStringLiteral(R"((?:^|(?<=[\s:]))((?:Popup|Menu|ComboBox|Drawer)\s*\{))"),
                                            QRegularExpression::MultilineOption);
    return test::scan(uiFolder, opening, [](const QString& file, const test::Element&) { return !file.startsWith(u"kit/qml/"); });
}

TEST(PopupScan, EveryPopupOfTheStaffScreensIsTheKits)
{
    const QString ui = QStringLiteral(OSTREL_SOURCE_DIR "/host/ui");
    ASSERT_TRUE(QDir(ui + QStringLiteral("/kit/qml")).exists()) << ui.toStdString();
    EXPECT_EQ(popupsOfTheirOwn(ui).join(u'\n').toStdString(), "");
}

TEST(PopupScan, FindsAPopupBuiltOnAScreen)
{
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& qml) { test::writeSource(dir, name, qml); };
    write(QStringLiteral("menu/qml/Pill.qml"), "Item {\n"
                                               "    Popup { id: list }\n"
                                               "    DropPopup { id: picker }\n"
                                               "    property Menu more: Menu {}\n"
                                               "    PlainComboBox { model: floors }\n"
                                               "    // Popup {\n"
                                               "    Label { text: \"ComboBox {\" }\n"
                                               "    ComboBox { model: floors }\n"
                                               "}\n");
    write(QStringLiteral("kit/qml/DropPopup.qml"), "Popup {\n}\n");
    EXPECT_EQ(popupsOfTheirOwn(dir.path()), QStringList({"menu/qml/Pill.qml:2", "menu/qml/Pill.qml:4", "menu/qml/Pill.qml:8"}));
}

} // namespace
} // namespace ostrel
