// Guest text cleaned of what draws nothing or draws over its neighbours.
#include "core/guest_text.h"

#include "core/text.h"

namespace ostrel {
namespace {

enum class Kind { keep, drop, space, joiner, mark };

Kind kindOf(char32_t c)
{
    switch (c) {
    case 0x061C: // Arabic letter mark
    case 0x200E: // left-to-right and right-to-left marks
    case 0x200F:
    case 0x200B: // zero-width space
    case 0x2060: // word joiner
    case 0xFEFF: // zero-width no-break space
    case 0x180E: // Mongolian vowel separator
    case 0x115F: // Hangul fillers, drawn as nothing
    case 0x1160:
    case 0x3164:
    case 0xFFA0:
        return Kind::drop;
    case 0x200C: // zero-width non-joiner and joiner
    case 0x200D:
        return Kind::joiner;
    case 0x2028: // line and paragraph separators
    case 0x2029:
        return Kind::space;
    default:
        break;
    }
    // Embeddings, overrides and isolates; invisible operators.
    if ((c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || (c >= 0x2061 && c <= 0x2064))
        return Kind::drop;
    if (QChar::category(c) == QChar::Other_Control)
        return QChar::isSpace(c) ? Kind::space : Kind::drop;
    if (QChar::isMark(c))
        return Kind::mark;
    if (QChar::category(c) == QChar::Other_Surrogate)
        return Kind::drop;
    return Kind::keep;
}

// The code point at i; a lone surrogate as itself.
char32_t codePointAt(const QString& text, qsizetype i)
{
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
    return text.at(i).unicode();
}

// A joiner stays only between two characters that draw something.
bool joins(char32_t c)
{
    return !QChar::isSpace(c) && kindOf(c) == Kind::keep;
}

} // namespace

QString cleanGuestText(const QString& text)
{
    const QString composed = text.normalized(QString::NormalizationForm_C);
    QString out;
    out.reserve(composed.size());
    int marks = 0;
    char32_t last = U' ';
    // A joiner after a visible character, waiting to see whether one follows it.
    char32_t joiner = 0;
    for (qsizetype i = 0; i < composed.size();) {
        const char32_t c = codePointAt(composed, i);
        i += c > 0xFFFF ? 2 : 1;
        const Kind kind = kindOf(c);
        if (kind == Kind::drop || (kind == Kind::mark && ++marks > kMaxCombiningMarks))
            continue;
        if (kind == Kind::joiner) {
            if (joiner == 0 && joins(last))
                joiner = c;
            continue;
        }
        if (joiner != 0 && joins(c))
            out.append(QChar(char16_t(joiner)));
        joiner = 0;
        if (kind != Kind::mark)
            marks = 0;
        last = kind == Kind::space ? U' ' : c;
        out.append(QStringView(QChar::fromUcs4(last)));
    }
    return out.trimmed();
}

QString cleanGuestText(const QString& text, qsizetype maxUnits)
{
    return firstChars(cleanGuestText(text), maxUnits);
}

bool hasHiddenCharacters(const QString& text)
{
    for (qsizetype i = 0; i < text.size();) {
        const char32_t c = codePointAt(text, i);
        i += c > 0xFFFF ? 2 : 1;
        const Kind kind = kindOf(c);
        if (kind != Kind::keep && kind != Kind::mark)
            return true;
    }
    return false;
}

} // namespace ostrel
