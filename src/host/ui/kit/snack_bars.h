#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <deque>

class QQmlEngine;
class QJSEngine;

namespace ostrel {

// The snack bars at the bottom of the window, one at a time: errors wait their turn, a toast
// replaces the one shown.
class SnackBars : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool shown READ shown NOTIFY currentChanged)
    Q_PROPERTY(QString text READ text NOTIFY currentChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY currentChanged)
    Q_PROPERTY(bool error READ error NOTIFY currentChanged)
    Q_PROPERTY(int durationMs READ durationMs NOTIFY currentChanged)
    Q_PROPERTY(int serial READ serial NOTIFY currentChanged)

public:
    static constexpr int kToastMs = 3000;
    static constexpr int kErrorMs = 4000;

    struct Snack {
        QString text;
        QString icon;
        bool error = false;
    };

    // No default constructor, so that QML takes the one instance from create().
    explicit SnackBars(QObject* parent) : QObject(parent) {}
    static SnackBars* create(QQmlEngine*, QJSEngine*);
    [[nodiscard]] static SnackBars& instance();

    Q_INVOKABLE void showToast(const QString& text, const QString& icon = QStringLiteral("check_circle"));
    Q_INVOKABLE void showError(const QString& text);
    // The shown snack bar's time is up, or staff closed it.
    Q_INVOKABLE void dismiss();

    [[nodiscard]] bool shown() const { return !m_snacks.empty(); }
    [[nodiscard]] QString text() const { return shown() ? m_snacks.front().text : QString(); }
    [[nodiscard]] QString icon() const { return shown() ? m_snacks.front().icon : QString(); }
    [[nodiscard]] bool error() const { return shown() && m_snacks.front().error; }
    [[nodiscard]] int durationMs() const { return error() ? kErrorMs : kToastMs; }
    [[nodiscard]] int serial() const { return m_serial; }
    [[nodiscard]] std::size_t waiting() const { return m_snacks.empty() ? 0 : m_snacks.size() - 1; }

Q_SIGNALS:
    void currentChanged();

private:
    void add(Snack snack);

    // The first is the one shown.
    std::deque<Snack> m_snacks;
    int m_serial = 0;
};

} // namespace ostrel
