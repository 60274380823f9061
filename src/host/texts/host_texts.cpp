#include "host/texts/host_texts.h"

#include "core/build_config.h"
#include "host/texts/staff_languages.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace ostrel {

namespace {

const QString kInitialStaffLanguage = QStringLiteral("mn");
const QString kOne = QStringLiteral("one");
const QString kFew = QStringLiteral("few");
const QString kMany = QStringLiteral("many");
const QString kOther = QStringLiteral("other");

// Languages whose only forms are "one" for exactly 1 and "other".
const std::array kOneOtherLanguages{QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("es"),
                                    QStringLiteral("it")};

// A plural block (groups 1 and 2: argument name, forms) or else a placeholder (group 3: name).
// Tried at each position in that order, so the braces inside a well-formed block are never
// taken for placeholders. "\w" stays ASCII: Unicode properties are not switched on.
const QRegularExpression& blockOrPlaceholder()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(\{(\w+), plural,((?:\s*\w+\{[^{}]*\})+)\s*\}|\{([^{}]*)\})"));
    return pattern;
}

const QRegularExpression& pluralForm()
{
    static const QRegularExpression pattern(QStringLiteral(R"((\w+)\{([^{}]*)\})"));
    return pattern;
}

QString& staffLanguageSlot()
{
    static QString code = kInitialStaffLanguage;
    return code;
}

const TextArg* findArg(const TextArgs& args, QStringView name)
{
    const auto found = std::find_if(args.begin(), args.end(), [&](const auto& arg) { return arg.first == name; });
    return found == args.end() ? nullptr : &found->second;
}

QString pluralText(const QRegularExpressionMatch& block, const TextArgs& args, const QString& language)
{
    const TextArg* value = findArg(args, block.capturedView(1));
    if (value && value->isNull())
        value = nullptr;
    const auto count = value ? value->wholeNumber() : std::nullopt;

    QHash<QString, QString> forms;
    auto formMatches = pluralForm().globalMatch(block.captured(2));
    while (formMatches.hasNext()) {
        const auto form = formMatches.next();
        forms.insert(form.captured(1), form.captured(2));
    }

    const QString category = count ? pluralCategory(language, *count) : kOther;
    QString chosen = forms.value(category, forms.value(kOther));
    // A count is a number of the language: "2,500 dishes", "2.500 Gerichte".
    const QString shown = !value ? QString() : count ? staffLocale(language).toString(*count) : value->toString();
    return chosen.replace(QLatin1Char('#'), shown);
}

QString placeholderText(const QRegularExpressionMatch& placeholder, const TextArgs& args)
{
    const QStringView name = placeholder.capturedView(3);
    if (const TextArg* value = findArg(args, name))
        return value->toString();
    if (name == u"site")
        return QString::fromUtf8(kMakerSite);
    if (name == u"email")
        return QString::fromUtf8(kSupportEmail);
    return placeholder.captured(0);
}

} // namespace

QString hs(const QString& key, const TextArgs& args)
{
    const TextTable* table = staffTexts(currentStaffLanguage());
    return fillText(table ? table->value(key, key) : key, args, currentStaffLanguage());
}

QString fillText(const QString& text, const TextArgs& args, const QString& language)
{
    if (!text.contains(QLatin1Char('{')))
        return text;

    // One pass over the text, so that a value is never read again as a block or placeholder.
    QString out;
    qsizetype done = 0;
    auto matches = blockOrPlaceholder().globalMatch(text);
    while (matches.hasNext()) {
        const auto match = matches.next();
        out += QStringView(text).mid(done, match.capturedStart() - done);
        out += match.hasCaptured(1) ? pluralText(match, args, language) : placeholderText(match, args);
        done = match.capturedEnd();
    }
    out += QStringView(text).mid(done);
    return out;
}

QString pluralCategory(const QString& language, std::int64_t n)
{
    if (language == u"ru") {
        // Remainders are taken non-negative: -1 ends in 9, -9 in 1.
        const auto lastDigit = (n % 10 + 10) % 10;
        const auto lastTwo = (n % 100 + 100) % 100;
        if (lastDigit == 1 && lastTwo != 11)
            return kOne;
        if (lastDigit >= 2 && lastDigit <= 4 && (lastTwo < 12 || lastTwo > 14))
            return kFew;
        return kMany;
    }
    // A language without staff texts (fr, or "c" from a C or POSIX locale) shows the English
    // keys, so it takes the English forms.
    const bool oneOther = !StaffLanguages::supports(language) ||
        std::find(kOneOtherLanguages.begin(), kOneOtherLanguages.end(), language) != kOneOtherLanguages.end();
    return oneOther && n == 1 ? kOne : kOther;
}

const QString& currentStaffLanguage()
{
    return staffLanguageSlot();
}

void setCurrentStaffLanguage(const QString& code)
{
    staffLanguageSlot() = code;
}

} // namespace ostrel
