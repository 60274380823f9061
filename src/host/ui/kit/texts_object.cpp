// The QML face of the staff texts and the staff language.
#include "host/ui/kit/texts_object.h"

#include "core/i18n.h"
#include "core/schedule.h"
#include "host/texts/host_texts.h"
#include "host/texts/staff_languages.h"
#include "host/ui/kit/labels.h"
#include "host/ui/kit/wait_timer.h"

#include "host/ui/kit/qml_singleton.h"

#include <QQmlEngine>

#include <chrono>

namespace ostrel {

namespace {

// Passes QML's calls on to the C++ texts, labels and language functions, converting what QML hands
// over on the way: argument maps become named TextArgs and seconds given as doubles become whole
// ones. The language is held outside the object, behind currentStaffLanguage() and
// setCurrentStaffLanguage(), so the object has no state of its own to keep in step.
TextArg toTextArg(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return TextArg(value.toLongLong());
    case QMetaType::Double: {
        // QML numbers arrive as doubles; whole ones count as whole numbers.
        const double number = value.toDouble();
        const auto whole = static_cast<std::int64_t>(number);
        // 3.0 survives the round trip and becomes the integer 3; 2.5 comes back as 2 and stays a
        // double.
        return static_cast<double>(whole) == number ? TextArg(whole) : TextArg(number);
    }
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return TextArg();
    default:
        return TextArg(value.toString());
    }
}

std::chrono::seconds wholeSeconds(double seconds)
{
    // The cast cuts towards zero: 59.9 gives 59.
    return std::chrono::seconds(static_cast<std::int64_t>(seconds));
}

} // namespace

Texts* Texts::create(QQmlEngine*, QJSEngine*)
{
    return cppOwnedSingleton<Texts>();
}

Texts& Texts::instance()
{
    return *cppOwnedSingleton<Texts>();
}

QString Texts::language() const
{
    return currentStaffLanguage();
}

void Texts::setLanguage(const QString& code)
{
    // Choosing the current language again emits nothing, which spares a needless rebuild of the
    // interface.
    if (code == currentStaffLanguage())
        return;
    setCurrentStaffLanguage(code);
    // Emitted after the change, so bindings that read again get the new language.
    Q_EMIT languageChanged();
}

QStringList Texts::languages() const
{
    return StaffLanguages::all();
}

QString Texts::hs(const QString& key, const QVariantMap& args) const
{
    TextArgs named;
    for (auto it = args.begin(); it != args.end(); ++it)
        named.emplace_back(it.key(), toTextArg(it.value()));
    return ostrel::hs(key, named);
}

QString Texts::languageName(const QString& code) const
{
    return languageByCode(code).name;
}

QString Texts::shownLanguage(const QString& code) const
{
    // A code staff can't choose marks English, the language whose texts it shows.
    return StaffLanguages::supports(code) ? code : QStringLiteral("en");
}

QString Texts::monthLabel(int year, int month) const
{
    // QDate counts months from 1: 0 becomes January and 11 December.
    return ostrel::monthLabel(QDate(year, month + 1, 1));
}

QString Texts::weekdayLabel(int weekday) const
{
    return ostrel::weekdayLabel(weekday);
}

QString Texts::timeAgo(const QDateTime& moment) const
{
    return ostrel::timeAgo(moment);
}

QString Texts::dateTimeText(const QDateTime& moment) const
{
    return ostrel::dateTimeText(moment);
}

QString Texts::clockText(int minutes) const
{
    return ostrel::clockText(minutes);
}

QString Texts::waitClock(double seconds) const
{
    return ostrel::waitClock(wholeSeconds(seconds));
}

int Texts::waitLevel(double seconds, double soon, double late) const
{
    // The limits are cut to whole seconds like the wait itself, so a wait of 299.9 is compared as
    // 299.
    const WaitLimits limits{wholeSeconds(soon), wholeSeconds(late)};
    // QML gets the enumerator's value, so the order of the levels in C++ matters to it.
    return static_cast<int>(limits.levelOf(wholeSeconds(seconds)));
}

} // namespace ostrel
