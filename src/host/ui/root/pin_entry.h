#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

// The digits typed on the PIN pad, from the keypad or the keyboard: 4 to 6 of them are sent.
class PinEntry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY digitsChanged)
    Q_PROPERTY(bool busy READ busy WRITE setBusy NOTIFY stateChanged)
    Q_PROPERTY(bool locked READ locked WRITE setLocked NOTIFY stateChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY stateChanged)

public:
    static constexpr int kMinDigits = 4;
    static constexpr int kMaxDigits = 6;

    using QObject::QObject;

    [[nodiscard]] int count() const { return int(m_digits.size()); }
    [[nodiscard]] const QString& digits() const { return m_digits; }
    [[nodiscard]] bool busy() const { return m_busy; }
    void setBusy(bool busy);
    [[nodiscard]] bool locked() const { return m_locked; }
    void setLocked(bool locked);
    [[nodiscard]] bool canSubmit() const { return count() >= kMinDigits && !m_locked; }

    Q_INVOKABLE void press(int digit);
    Q_INVOKABLE void back();
    Q_INVOKABLE void clear();
    // Hands the PIN on through `submitted` and empties the pad.
    Q_INVOKABLE void submit();
    // A key press or repeat while the pad has the focus; false lets it pass on to other controls.
    Q_INVOKABLE bool key(int key, const QString& text, bool keypad);

Q_SIGNALS:
    void digitsChanged();
    void stateChanged();
    void submitted(const QString& pin);

private:
    void setDigits(QString digits);

    QString m_digits;
    bool m_busy = false;
    bool m_locked = false;
};

} // namespace ostrel
