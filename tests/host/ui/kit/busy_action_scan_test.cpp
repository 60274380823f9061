// Every action of the staff screens holds a busy state while it runs, so a double click does the
// work once. An action is found by what it is, not by its name: an invokable of a screen's view
// model that takes the screen (`QQuickItem*`) and may change something (not const). It runs
// through the kit's `runAction` or a busy state's `runBusy`.
// Besides, a control whose click, menu entry or Enter (`onClicked`, `onTriggered`, `onAccepted`)
// prints, sends, creates or copies (`print`, `testPrint`, `send`, `createTable`, `saveFullCopy`)
// shows that it is busy: it is a BusyButton or reads a busy state in its own lines
// (`enabled: !model.printing.busy`, a long work's `enabled: !copyWork.running`, or
// `if (!sender.busy)` in the handler).
#include "host/ui/kit/qml_scan.h"

#include <QFileInfo>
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

// The screens' actions, as "file: Class::name", whose definition holds no busy state.
QStringList actionsNotHeld(const QString& uiFolder)
{
    static const QRegularExpression action(
        QStringLiteral(R"(Q_INVOKABLE\s+void\s+(\w+)\(([^)]*)\)\s*(const)?)"));
    static const QRegularExpression classOpening(QStringLiteral(R"(\nclass\s+(\w+)\s*:\s*public)"));
    static const QRegularExpression holds(QStringLiteral(R"(\b(?:runAction|runBusy)\s*\()"));
    const auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? test::codeOnly(QString::fromUtf8(file.readAll())) : QString();
    };
    QStringList found;
    for (QDirIterator it(uiFolder, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString header = it.next();
        const QString code = read(header);
        QString definitions;
        for (const QFileInfo& source : QDir(QFileInfo(header).path()).entryInfoList({QStringLiteral("*.cpp")}, QDir::Files))
            definitions += read(source.filePath());
        for (auto match = action.globalMatch(code); match.hasNext();) {
            const auto m = match.next();
            if (!m.captured(2).contains(QStringLiteral("QQuickItem*")) || !m.captured(3).isEmpty())
                continue;
            QString owner;
            for (auto c = classOpening.globalMatch(code.left(m.capturedStart())); c.hasNext();)
                owner = c.next().captured(1);
            const QRegularExpression opening(QStringLiteral(R"(\bvoid\s+%1::%2\([^)]*\)\s*\{)").arg(owner, m.captured(1)));
            const auto defined = opening.match(definitions);
            const QString name = QDir(uiFolder).relativeFilePath(header) + QStringLiteral(": ") + owner + QStringLiteral("::") + m.captured(1);
            if (!defined.hasMatch()) {
                found << name + QStringLiteral(" (no definition)");
                continue;
            }
            const qsizetype open = defined.capturedEnd() - 1;
            if (!definitions.mid(open, test::bodyEnd(definitions, open) - open).contains(holds))
                found << name;
        }
    }
    found.sort();
    return found;
}

TEST(BusyActionScan, EveryActionOfTheStaffScreensHoldsABusyStateAndEveryPrintSendCreateOrCopyShowsIt)
{
    const QString ui = QStringLiteral(OSTREL_SOURCE_DIR "/host/ui");
    ASSERT_TRUE(QDir(ui + QStringLiteral("/kit/qml")).exists()) << ui.toStdString();
    EXPECT_EQ(actionsNotHeld(ui).join(u'\n').toStdString(), "");
    EXPECT_EQ(actionsNotBusy(ui).join(u'\n').toStdString(), "");
}

TEST(BusyActionScan, FindsAnActionThatHoldsNothingWhateverItsName)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("table"));
    const auto write = [&](const char* name, const char* text) {
        QFile file(dir.filePath(QStringLiteral("table/") + QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write("panel.h", "#pragma once\n"
                     "class Panel : public QObject {\n"
                     "    Q_INVOKABLE void close(QQuickItem* context);\n"
                     "    Q_INVOKABLE void pause(QQuickItem* context);\n"
                     "    Q_INVOKABLE void setEnabled(QQuickItem* context, const QString& id, bool on);\n"
                     "    Q_INVOKABLE void copyLink(QQuickItem* context) const;\n"
                     "    Q_INVOKABLE void select(int row);\n"
                     "    Q_INVOKABLE void forgotten(QQuickItem* context);\n"
                     "};\n");
    write("panel.cpp", "void Panel::close(QQuickItem* context)\n{\n    runAction(context, u\"close\"_s, [=] { return closing(); });\n}\n"
                       "void Panel::pause(QQuickItem* context)\n{\n    spawn(pausing(context));\n}\n"
                       "void Panel::setEnabled(QQuickItem* context, const QString& id, bool on)\n{\n"
                       "    // runAction(context, id, ...)\n    spawn(store(id, on));\n}\n"
                       "void Panel::copyLink(QQuickItem* context) const\n{\n    copy();\n}\n"
                       "void Panel::select(int row)\n{\n    m_row = row;\n}\n");
    EXPECT_EQ(actionsNotHeld(dir.path()), QStringList({"table/panel.h: Panel::forgotten (no definition)",
                                                      "table/panel.h: Panel::pause", "table/panel.h: Panel::setEnabled"}));
}

} // namespace
} // namespace ostrel
