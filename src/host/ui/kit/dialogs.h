#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <optional>

namespace ostrel {

// What a dialog of the kit hands back to the C++ code awaiting it.
class DialogResult : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    Q_INVOKABLE void accept(const QVariant& value = true);
    Q_INVOKABLE void reject();

Q_SIGNALS:
    void finished(bool accepted, QVariant value);

private:
    bool m_finished = false;
};

struct PromptTextOptions {
    QString label;
    QString hint;
    QString initial;
    bool allowEmpty = false;
    int maxLines = 1;
    QString requiredText;
    QString action;
    // What the question acts on, under its title.
    QString detail;
};

// The common dialogs, opened over the window of `context` and awaited; none is given when the
// dialog is cancelled, dismissed or its screen goes away.
QCoro::Task<bool> confirm(QPointer<QQuickItem> context, QString title, QString message, QString action,
                          QString cancelLabel = {}, bool danger = false);
QCoro::Task<std::optional<QString>> promptText(QPointer<QQuickItem> context, QString title,
                                               PromptTextOptions options = {});
QCoro::Task<std::optional<int>> promptNumber(QPointer<QQuickItem> context, QString title, int initial, int minimum,
                                             int maximum);

// Opens any dialog whose root has a `reply: DialogResult`, with the given properties: a type of
// the kit by its name, of another module as "Module.Name.Type".
QCoro::Task<std::optional<QVariant>> openDialog(QPointer<QQuickItem> context, QString type, QVariantMap properties);
// How many dialogs openDialog has opened since the program started.
[[nodiscard]] std::uint64_t dialogsOpened();

// Closes a dialog opened by openDialog with `value`, only while no other dialog lies on top.
bool popIfCurrent(QObject* dialog, const QVariant& value = {});

// The checks of the prompt dialogs: an error text, or empty when the input is fine.
[[nodiscard]] QString requiredCheck(const QString& text, bool allowEmpty, const QString& requiredText);
[[nodiscard]] QString numberCheck(const QString& text, int minimum, int maximum);

// The prompt checks and popIfCurrent for the dialogs' QML.
class DialogChecks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE [[nodiscard]] QString required(const QString& text, bool allowEmpty, const QString& requiredText) const
    {
        return requiredCheck(text, allowEmpty, requiredText);
    }
    Q_INVOKABLE [[nodiscard]] QString number(const QString& text, int minimum, int maximum) const
    {
        return numberCheck(text, minimum, maximum);
    }
    Q_INVOKABLE bool popIfCurrent(QObject* dialog, const QVariant& value) const
    {
        return ostrel::popIfCurrent(dialog, value);
    }
};

} // namespace ostrel
