// The PIN pad's digits and keys, and the lockout countdown's text.
#include "host/ui/root/pin_entry.h"
#include "host/ui/root/pin_lock.h"

#include "host/texts/host_texts.h"
#include "host/texts/staff_languages.h"
#include "support/dialog_window.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSignalSpy>

namespace ostrel {
namespace {

// Checks the PIN pad by feeding keys to a PinEntry and reading back its digits, the PINs it sent
// and which keys it took, then checks the lockout text alone and as drawn in PinPad. type() makes
// a new pad for each list of keys, so nothing carries over between calls; digits() and operator+
// build those lists. The lockout text depends on the staff language, a shared setting, so each
// lockout test sets it first.
struct Key {
    int key;
    QString text;
    bool keypad = false;
};

// Types the keys and gives what the pad holds and what it sent.
struct Typed {
    QString digits;
    QStringList sent;
    // One entry for each key in the order typed, true where the pad took the key.
    std::vector<bool> consumed;
};

// The lock is set before the first key, so a locked run never holds a digit. A test that needs a
// filled and then locked pad has to build its own.
Typed type(const std::vector<Key>& keys, bool locked = false)
{
    PinEntry pad;
    pad.setLocked(locked);
    Typed typed;
    QObject::connect(&pad, &PinEntry::submitted, [&](const QString& pin) { typed.sent << pin; });
    for (const Key& k : keys)
        typed.consumed.push_back(pad.key(k.key, k.text, k.keypad));
    typed.digits = pad.digits();
    return typed;
}

// Takes '0' to '9' only, as the key code is counted up from Key_0: '5' gives Key_5 with the text
// "5".
Key digit(char c)
{
    return {Qt::Key_0 + (c - '0'), QString(QChar(c))};
}

std::vector<Key> digits(const char* text)
{
    std::vector<Key> keys;
    for (const char* c = text; *c; ++c)
        keys.push_back(digit(*c));
    return keys;
}

std::vector<Key> operator+(std::vector<Key> keys, const Key& key)
{
    keys.push_back(key);
    return keys;
}

const Key kEnter{Qt::Key_Return, "\r"};

TEST(PinPad, TakesFourToSixDigitsAndSendsOnEnter)
{
    // The seventh digit is dropped and the first six stay.
    EXPECT_EQ(type(digits("1234567")).digits, "123456");
    // Three digits are too few: Enter sends nothing and leaves them on the pad.
    EXPECT_EQ(type(digits("123") + kEnter).sent, QStringList());
    EXPECT_EQ(type(digits("123") + kEnter).digits, "123");
    const Typed four = type(digits("1234") + kEnter);
    EXPECT_EQ(four.sent, QStringList{"1234"});
    EXPECT_EQ(four.digits, "") << "sending empties the pad";
    EXPECT_EQ(type(digits("123456") + Key{Qt::Key_Enter, "\r", true}).sent, QStringList{"123456"});
}

TEST(PinPad, KeyboardKeysAndWhatPassesOn)
{
    EXPECT_EQ(type(digits("12") + Key{Qt::Key_Escape, "\x1b"}).digits, "");
    EXPECT_EQ(type(digits("12") + Key{Qt::Key_Backspace, "\b"}).digits, "1");
    EXPECT_EQ(type(digits("12") + Key{Qt::Key_Delete, ""}).digits, "1");
    EXPECT_EQ(type({Key{Qt::Key_Backspace, "\b"}}).digits, "") << "backspace on an empty pad";
    // With Num Lock off the keypad's 7 arrives as Home without text, so the keypad flag alone must
    // not make it a digit.
    EXPECT_EQ(type({Key{Qt::Key_7, "7", true}, Key{Qt::Key_Home, "", true}}).digits, "7") << "numeric keypad";

    const Typed letters = type({Key{Qt::Key_A, "a"}, Key{Qt::Key_Tab, "\t"}, digit('5')});
    EXPECT_EQ(letters.digits, "5");
    // Keys the pad has no use for must report false, so that Tab, for one, can still do its usual
    // work.
    EXPECT_EQ(letters.consumed, (std::vector<bool>{false, false, true}));
}

TEST(PinPad, LockedRefusesDigitsAndSendingButKeepsBackspace)
{
    EXPECT_EQ(type(digits("1234"), true).digits, "");
    PinEntry pad;
    // The digits go in before the lock, because a locked pad refuses them. Four would be enough to
    // send, so only the lock can stop submit().
    for (int d : {1, 2, 3, 4})
        pad.press(d);
    pad.setLocked(true);
    EXPECT_FALSE(pad.canSubmit());
    QSignalSpy sent(&pad, &PinEntry::submitted);
    pad.submit();
    EXPECT_EQ(sent.count(), 0);
    pad.back();
    EXPECT_EQ(pad.digits(), "123");
    // The lock is taken off first, so that being busy is the only reason left to refuse the 9.
    pad.setLocked(false);
    pad.setBusy(true);
    pad.press(9);
    EXPECT_EQ(pad.digits(), "123") << "no digits while a PIN is being checked";
}

TEST(PinLockout, CountsDownInWholeSecondsRoundedUp)
{
    setCurrentStaffLanguage(QStringLiteral("en"));
    using std::chrono::milliseconds;
    EXPECT_EQ(lockoutText(milliseconds(30'000)), "Too many wrong PINs. Try again in 30 s.");
    // 29,001 ms is 29.001 s and rounds up to 30. Rounding up also means the text never says 0 s
    // while time remains.
    EXPECT_EQ(lockoutText(milliseconds(29'001)), "Too many wrong PINs. Try again in 30 s.");
    EXPECT_EQ(lockoutText(milliseconds(1)), "Too many wrong PINs. Try again in 1 s.");
    EXPECT_EQ(lockoutText(milliseconds(0)), std::nullopt);
    EXPECT_EQ(lockoutText(milliseconds(-5)), std::nullopt);
}

TEST(PinLockout, TheCountdownShowsWholeInEveryStaffLanguage)
{
    test::DialogWindow window;
    for (const QString& language : StaffLanguages::all()) {
        setCurrentStaffLanguage(language);
        // Five minutes reads as 300 s, a longer number than the 30 s above. The text can be taken
        // without a check because a positive time always has one.
        const QString countdown = *lockoutText(std::chrono::minutes(5));
        QQuickItem* pad = window.show("import Ostrel.Host", "PinPad {}", {{"error", countdown}});
        ASSERT_TRUE(pad);
        auto* shown = pad->findChild<QQuickItem*>(QStringLiteral("pinError"));
        ASSERT_TRUE(shown);
        // A wrapped line's height reaches the layout on its second pass.
        for (int pass = 0; pass < 2; ++pass) {
            // Polishing by hand lays the items out now, without waiting for a frame to be drawn.
            for (auto* item : pad->findChildren<QQuickItem*>())
                item->ensurePolished();
        }
        const auto where = language.toStdString() + ": " + countdown.toStdString();
        // The number keeps its unit: "300 s." never breaks after "300".
        EXPECT_EQ(shown->property("text").toString(), QString(countdown).replace(QRegularExpression(QStringLiteral("(\\d) (?=\\S)")), QStringLiteral("\\1\u00a0"))) << where;
        EXPECT_FALSE(shown->property("truncated").toBool()) << where;
        // Text sizes can be fractions of a pixel, so half a pixel over is allowed.
        EXPECT_LE(shown->property("contentWidth").toReal(), shown->width() + 0.5) << where;
        EXPECT_LE(shown->property("contentHeight").toReal(), shown->height() + 0.5) << where;
        delete pad;
    }
}

} // namespace
} // namespace ostrel
