// Every control of the staff screens that prints, sends, creates or copies goes through the kit's
// busy action, so a double click does the work once. The rule: a control whose click, menu entry
// or Enter (`onClicked`, `onTriggered`, `onAccepted`) calls a function named for printing,
// sending, creating or a copy (`print`, `testPrint`, `send`, `createTable`, `saveFullCopy`) is a
// BusyButton or reads a busy state in its own lines (`enabled: !model.printing.busy`, a long
// work's `enabled: !copyWork.running`, or `if (!sender.busy)` in the handler).
#include "host/ui/kit/qml_scan.h"

#include <QTemporaryDir>

namespace ostrel {
namespace {

// The element's own lines with the script blocks of its handlers (`onClicked: { … }`), without
// its children: a brace after a colon, and every brace inside it, is script.
QString ownCode(const QString& body)
{
    QString own;
    int child = 0;
    int script = 0;
    QChar last;
    for (const QChar c : body) {
        const bool brace = c == u'{' || c == u'}';
        if (c == u'{' && child == 0 && (script > 0 || last == u':')) {
            ++script;
            own += c;
        } else if (c == u'{') {
            ++child;
        } else if (c == u'}' && child > 0) {
            --child;
        } else if (c == u'}' && script > 0) {
            --script;
            own += c;
        }
        if (child == 0 && !brace)
            own += c;
        if (!c.isSpace())
            last = c;
    }
    return own;
}

// Each handler of a click, an entry or Enter: its line, or its block.
QStringList actingHandlers(const QString& own)
{
    static const QRegularExpression handler(QStringLiteral(R"(\bon(?:Clicked|Triggered|Accepted)\s*:\s*)"));
    QStringList found;
    for (auto match = handler.globalMatch(own); match.hasNext();) {
        const qsizetype from = match.next().capturedEnd();
        const qsizetype end = from < own.size() && own[from] == u'{' ? test::bodyEnd(own, from) : own.indexOf(u'\n', from);
        found << own.mid(from, end < 0 ? -1 : end - from);
    }
    return found;
}

QStringList actionsNotBusy(const QString& uiFolder)
{
    static const QRegularExpression opening(QStringLiteral(R"((?:^|(?<=[\s:]))([A-Z]\w*\s*\{))"),
                                            QRegularExpression::MultilineOption);
    static const QRegularExpression doing(QStringLiteral(R"(\b\w*(?:[pP]rint|[sS]end|[cC]reate|Copy)\w*\s*\()"));
    static const QRegularExpression busy(QStringLiteral(R"(\bbusy\b|\.running\b)"));
    return test::scan(uiFolder, opening, [](const QString&, const test::Element& e) {
        const QString own = ownCode(e.body);
        const QStringList handlers = actingHandlers(own);
        const bool acts = std::ranges::any_of(handlers, [](const QString& h) { return h.contains(doing); });
        return acts && e.type != u"BusyButton" && !own.contains(busy);
    });
}

TEST(BusyActionScan, EveryPrintSendCreateOrCopyOfTheStaffScreensGoesThroughTheBusyAction)
{
    const QString ui = QStringLiteral(OSTREL_SOURCE_DIR "/host/ui");
    ASSERT_TRUE(QDir(ui + QStringLiteral("/kit/qml")).exists()) << ui.toStdString();
    EXPECT_EQ(actionsNotBusy(ui).join(u'\n').toStdString(), "");
}

TEST(BusyActionScan, FindsAnActionOutsideTheBusyActionAndSkipsTheRest)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("orders/qml"));
    QFile file(dir.filePath(QStringLiteral("orders/qml/Card.qml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Item {\n"
               "    KitIconButton { onClicked: card.print() }\n"
               "    KitIconButton { enabled: !card.printing.busy; onClicked: card.print() }\n"
               "    FilledButton {\n"
               "        onClicked: {\n"
               "            note.clear()\n"
               "            model.saveFullCopy(this)\n"
               "        }\n"
               "    }\n"
               "    TextField { onAccepted: if (!sender.busy) sender.send(text) }\n"
               "    MenuItem { onTriggered: page.createTable() }\n"
               "    BusyButton { busyAction: () => model.sendAll(); onClicked: model.sendAll() }\n"
               "    Row { Label { text: \"print()\" }; TextButton { onClicked: model.testPrint(id) } }\n"
               "    TextButton { onClicked: model.copyLink() }\n"
               "    // FilledButton { onClicked: model.print() }\n"
               "    TextButton { onClicked: model.print(); Menu { Entry { enabled: !busy } } }\n"
               "    TextButton { enabled: !copyWork.running; onClicked: model.saveFullCopy(this) }\n"
               "}\n");
    file.close();
    EXPECT_EQ(actionsNotBusy(dir.path()),
              QStringList({"orders/qml/Card.qml:11", "orders/qml/Card.qml:13", "orders/qml/Card.qml:16",
                           "orders/qml/Card.qml:2", "orders/qml/Card.qml:4"}));
}

} // namespace
} // namespace ostrel
