// The yes-or-no question and the small prompts, awaited from C++.
#include "host/ui/kit/dialogs.h"

#include "host/texts/host_texts.h"
#include "host/ui/kit/last_press.h"

#include <QCoro/QCoroSignal>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>

#include <memory>
#include <vector>

namespace ostrel {

namespace {

// The dialogs open now, the top one last.
std::vector<QPointer<QObject>>& openDialogs()
{
    // QPointer entries turn null when a dialog is destroyed elsewhere, so readers must sweep or
    // check for null before trusting the last entry.
    static std::vector<QPointer<QObject>> dialogs;
    return dialogs;
}

std::uint64_t& openedCount()
{
    // Counts up only; closing a dialog does not lower it.
    static std::uint64_t opened = 0;
    return opened;
}

// The rest of a double click whose first click opened or answered a dialog lands nowhere, not on
// what the dialog put under the pointer or left there as it went. An answer by key or from code
// needs no guard.
void holdRestOfDoubleClick(QQuickItem* screen)
{
    // Each piece may be missing: no screen, an item without a QML engine, or no recent press in
    // this window. Any of these means no guard is put up.
    QQmlEngine* engine = screen ? qmlEngine(screen) : nullptr;
    const std::optional<QPointF> at = screen ? LastPress::recent(screen->window()) : std::nullopt;
    if (!engine || !at)
        return;
    QQmlComponent component(engine);
    component.setData("import Ostrel.Kit\nDoubleClickGuard {}", QUrl());
    QObject* guard = component.createWithInitialProperties({{QStringLiteral("parent"), QVariant::fromValue(screen)}});
    if (!guard)
        return;
    // The initial property "parent" sets the visual parent; this sets the QObject owner, so the
    // guard is deleted with the screen if it has not closed before.
    guard->setParent(screen);
    // The guard's type exists only in QML, so its signal and its hold function are reached by
    // name.
    QObject::connect(guard, SIGNAL(closed()), guard, SLOT(deleteLater()));
    // The press is in scene coordinates and the guard sits inside the screen, hence the mapping.
    QMetaObject::invokeMethod(guard, "hold", Q_ARG(QVariant, screen->mapFromScene(*at)));
}

void forget(QObject* dialog)
{
    // Also drops entries whose dialog is already destroyed, so a call with null still tidies the
    // list.
    auto& dialogs = openDialogs();
    std::erase_if(dialogs, [dialog](const QPointer<QObject>& open) { return !open || open == dialog; });
}

} // namespace

void DialogResult::accept(const QVariant& value)
{
    // The first answer wins. A second press, or the destroyed signal wired to reject, finds the
    // flag set and changes nothing.
    if (m_finished)
        return;
    m_finished = true;
    Q_EMIT finished(true, value);
}

void DialogResult::reject()
{
    if (m_finished)
        return;
    m_finished = true;
    Q_EMIT finished(false, {});
}

// Builds a dialog from its QML type name, opens it and suspends until its DialogResult fires. An
// empty result covers a rejection, a dialog destroyed with its window, a missing window and a type
// that failed to load, so callers can't tell these apart. The arguments are taken by value because
// the coroutine outlives the call that started it.
QCoro::Task<std::optional<QVariant>> openDialog(QPointer<QQuickItem> context, QString type, QVariantMap properties)
{
    if (!context || !context->window())
        co_return std::nullopt;
    QQmlEngine* engine = qmlEngine(context);
    QQmlComponent component(engine);
    // A type of another module comes as "Module.Name.Type".
    QString imports = QStringLiteral("import Ostrel.Kit\n");
    // For "A.B.C" the last dot is at 3, so "import A.B" is added and the type becomes "C". A plain
    // name comes from the kit alone.
    if (const auto dot = type.lastIndexOf(QLatin1Char('.')); dot > 0) {
        imports += QStringLiteral("import %1\n").arg(type.left(dot));
        type = type.mid(dot + 1);
    }
    component.setData(QStringLiteral("%1%2 {}\n").arg(imports, type).toUtf8(), QUrl());
    // The reply outlives the dialog, so a dialog torn down with its window still answers.
    const auto reply = std::make_unique<DialogResult>();
    // The dialog gets a bare pointer; the reply stays owned by this coroutine's frame. Both
    // entries replace values the caller passed under the same names.
    properties.insert(QStringLiteral("reply"), QVariant::fromValue(reply.get()));
    properties.insert(QStringLiteral("parent"), QVariant::fromValue(context->window()->contentItem()));
    QPointer<QObject> dialog =
        component.isReady() ? component.createWithInitialProperties(properties, qmlContext(context)) : nullptr;
    if (!dialog) {
        qWarning("%s", qPrintable(component.errorString()));
        co_return std::nullopt;
    }
    // The window's content item owns the dialog, so closing the window destroys it; the connection
    // below then turns that into a rejection and this coroutine does not wait forever.
    dialog->setParent(context->window()->contentItem());
    QObject::connect(dialog, &QObject::destroyed, reply.get(), &DialogResult::reject);
    openDialogs().push_back(dialog);
    ++openedCount();
    QMetaObject::invokeMethod(dialog, "open");
    // Guards against the second half of the click that opened this dialog; the call after the
    // answer does the same for the click that closed it.
    holdRestOfDoubleClick(context->window()->contentItem());
    auto finishing = qCoro(reply.get(), &DialogResult::finished);
    const auto [accepted, value] = co_await finishing;
    // The dialog may have been destroyed during the wait. The QPointer is then null, which forget
    // accepts, and the cleanup below is skipped.
    forget(dialog);
    if (dialog) {
        holdRestOfDoubleClick(dialog->property("parent").value<QQuickItem*>());
        dialog->deleteLater();
    }
    if (!accepted)
        co_return std::nullopt;
    co_return value;
}

std::uint64_t dialogsOpened()
{
    // Since the count never falls, two different readings mean a dialog opened in between, even if
    // it has closed again.
    return openedCount();
}

bool popIfCurrent(QObject* dialog, const QVariant& value)
{
    // Answers a dialog only when it is the top one. Destroyed entries are swept first, as a dead
    // one at the end would hide the dialog that is really on top. True means the dialog was
    // current, even if it had already been answered.
    auto& dialogs = openDialogs();
    std::erase_if(dialogs, [](const QPointer<QObject>& open) { return !open; });
    if (!dialog || dialogs.empty() || dialogs.back() != dialog)
        return false;
    if (auto* result = dialog->property("reply").value<DialogResult*>())
        result->accept(value);
    return true;
}

QCoro::Task<bool> confirm(QPointer<QQuickItem> context, QString title, QString message, QString action,
                          QString cancelLabel, bool danger)
{
    auto asking = openDialog(context, QStringLiteral("ConfirmDialog"),
                             {{QStringLiteral("title"), title},
                              {QStringLiteral("message"), message},
                              {QStringLiteral("actionLabel"), action},
                              {QStringLiteral("cancelLabel"), cancelLabel.isEmpty() ? hs(QStringLiteral("Cancel")) : cancelLabel},
                              {QStringLiteral("danger"), danger}});
    // True needs both an acceptance and a value that converts to true; cancelling, closing the
    // window or failing to open gives false.
    const auto answer = co_await asking;
    co_return answer.has_value() && answer->toBool();
}

QCoro::Task<std::optional<QString>> promptText(QPointer<QQuickItem> context, QString title, PromptTextOptions options)
{
    auto asking = openDialog(context, QStringLiteral("PromptDialog"),
                             {{QStringLiteral("title"), title},
                              {QStringLiteral("detail"), options.detail},
                              {QStringLiteral("label"), options.label},
                              {QStringLiteral("hint"), options.hint},
                              {QStringLiteral("text"), options.initial},
                              {QStringLiteral("allowEmpty"), options.allowEmpty},
                              {QStringLiteral("maxLines"), std::max(1, options.maxLines)},
                              {QStringLiteral("requiredText"), options.requiredText},
                              {QStringLiteral("actionLabel"),
                               options.action.isEmpty() ? hs(QStringLiteral("OK")) : options.action}});
    const auto answer = co_await asking;
    // Keeps a cancelled prompt apart from an accepted empty text, which is possible with
    // allowEmpty.
    if (!answer)
        co_return std::nullopt;
    co_return answer->toString().trimmed();
}

QCoro::Task<std::optional<int>> promptNumber(QPointer<QQuickItem> context, QString title, int initial, int minimum,
                                             int maximum)
{
    // The same dialog as for text, switched to numbers. The limits travel as properties and the
    // dialog applies them; the answer is converted here without a second comparison.
    auto asking = openDialog(context, QStringLiteral("PromptDialog"),
                             {{QStringLiteral("title"), title},
                              {QStringLiteral("text"), QString::number(initial)},
                              {QStringLiteral("numberMode"), true},
                              {QStringLiteral("minimum"), minimum},
                              {QStringLiteral("maximum"), maximum},
                              {QStringLiteral("actionLabel"), hs(QStringLiteral("OK"))}});
    const auto answer = co_await asking;
    if (!answer)
        co_return std::nullopt;
    co_return answer->toString().trimmed().toInt();
}

QString requiredCheck(const QString& text, bool allowEmpty, const QString& requiredText)
{
    // An empty result means the text passes. Text of spaces only counts as empty, in line with the
    // trimming in promptText.
    if (allowEmpty || !text.trimmed().isEmpty())
        return {};
    return requiredText.isEmpty() ? hs(QStringLiteral("Required")) : requiredText;
}

QString numberCheck(const QString& text, int minimum, int maximum)
{
    bool ok = false;
    // Parsed as 64 bits so that a number too big for int still gets the range message: with limits
    // 1 and 99, "3000000000" parses and fails the range. Base 10 is fixed, so "010" is ten and
    // "0x10" is not a number.
    const qlonglong number = text.trimmed().toLongLong(&ok, 10);
    if (!ok)
        return hs(QStringLiteral("Enter a number"));
    if (number >= minimum && number <= maximum)
        return {};
    return hs(QStringLiteral("Enter {min}–{max}"), {{"min", minimum}, {"max", maximum}});
}

} // namespace ostrel
