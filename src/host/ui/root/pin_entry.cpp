// The PIN pad's digits and its keyboard rules.
#include "pin_entry.h"

namespace ostrel {

// Collects the typed digits and hands them on as a PIN. Buttons call `press`, `back`, `clear` and
// `submit`, and `key` maps the keyboard to the same four. While busy or locked the pad takes no
// digit and submits nothing, but erasing still works.
void PinEntry::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT stateChanged();
}

void PinEntry::setLocked(bool locked)
{
    if (locked == m_locked)
        return;
    m_locked = locked;
    Q_EMIT stateChanged();
}

void PinEntry::setDigits(QString digits)
{
    m_digits = std::move(digits);
    Q_EMIT digitsChanged();
    // `canSubmit` depends on the number of digits but is announced by this signal.
    Q_EMIT stateChanged();
}

void PinEntry::press(int digit)
{
    if (digit < 0 || digit > 9 || count() >= kMaxDigits || m_busy || m_locked)
        return;
    setDigits(m_digits + QChar(u'0' + digit));
}

void PinEntry::back()
{
    if (!m_digits.isEmpty())
        setDigits(m_digits.chopped(1));
}

void PinEntry::clear()
{
    if (!m_digits.isEmpty())
        setDigits({});
}

void PinEntry::submit()
{
    if (count() < kMinDigits || m_busy || m_locked)
        return;
    const QString pin = m_digits;
    // The pad is emptied before the signal, so its listeners already find no digits; hence the
    // copy.
    setDigits({});
    Q_EMIT submitted(pin);
}

bool PinEntry::key(int key, const QString& text, bool keypad)
{
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9) {
        // The key counts as handled even when `press` ignores the digit.
        press(key - Qt::Key_0);
        return true;
    }
    // Going by the text also covers layouts where digits need Shift.
    if (text.size() == 1 && text[0] >= u'0' && text[0] <= u'9') {
        press(text[0].unicode() - u'0');
        return true;
    }
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        back();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        submit();
        return true;
    case Qt::Key_Escape:
        clear();
        return true;
    default:
        return false;
    }
}

} // namespace ostrel
