#pragma once

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace ostrel {

// Staff texts for QML: `Texts.hs(key, {n: 3})`, the staff language and the shared labels.
// Changing the language makes the root rebuild everything below it.
class Texts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)
    Q_PROPERTY(QStringList languages READ languages CONSTANT)

public:
    // No default constructor, so that QML takes the one instance from create().
    explicit Texts(QObject* parent) : QObject(parent) {}
    static Texts* create(QQmlEngine*, QJSEngine*);
    [[nodiscard]] static Texts& instance();

    [[nodiscard]] QString language() const;
    // A code outside the staff languages shows the English texts.
    void setLanguage(const QString& code);
    [[nodiscard]] QStringList languages() const;

    Q_INVOKABLE [[nodiscard]] QString hs(const QString& key, const QVariantMap& args = {}) const;
    // The language's own name: "English", "Монгол", "한국어", ...
    Q_INVOKABLE [[nodiscard]] QString languageName(const QString& code) const;
    // The code the language list shows as chosen: the code itself when staff can choose it.
    Q_INVOKABLE [[nodiscard]] QString shownLanguage(const QString& code) const;
    Q_INVOKABLE [[nodiscard]] QString weekdayLabel(int weekday) const;
    Q_INVOKABLE [[nodiscard]] QString timeAgo(const QDateTime& moment) const;
    // `month` counts from 0, as a JavaScript date's does.
    Q_INVOKABLE [[nodiscard]] QString monthLabel(int year, int month) const;
    Q_INVOKABLE [[nodiscard]] QString dateTimeText(const QDateTime& moment) const;
    Q_INVOKABLE [[nodiscard]] QString clockText(int minutes) const;
    Q_INVOKABLE [[nodiscard]] QString waitClock(double seconds) const;
    // 0 ok, 1 soon, 2 late.
    Q_INVOKABLE [[nodiscard]] int waitLevel(double seconds, double soon, double late) const;

Q_SIGNALS:
    void languageChanged();
};

} // namespace ostrel
