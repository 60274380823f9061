#include "core/blocked_words.h"

#include <QRegularExpression>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrel {

namespace {

// The built-in words of the nine guest languages, checked before the restaurant's own.
constexpr std::u16string_view kBuiltInWords[] = {
    // English
    u"fuck", u"shit", u"bitch", u"cunt", u"asshole", u"bastard", u"dickhead", u"motherfucker",
    u"wanker", u"slut", u"whore", u"nigger", u"nigga", u"faggot", u"retard",
    // Mongolian
    u"новш", u"новшийн", u"хог амьтан", u"солиот", u"тэнэг юм", u"муу новш", u"хөгийн", u"шээс",
    u"бэлэг эрхтэн", u"садар",
    // Russian
    u"блядь", u"сука", u"пизд", u"хуйн", u"хуев", u"ебан", u"ебат", u"ёбан", u"мудак", u"гандон",
    u"пидор", u"пидар", u"шлюха", u"уёбок",
    // Chinese
    u"操你", u"傻逼", u"煞笔", u"沙比", u"他妈的", u"婊子", u"贱人", u"狗屎", u"滚蛋", u"鸡巴",
    // Korean
    u"씨발", u"시발", u"개새끼", u"새끼", u"병신", u"지랄", u"좆까", u"창녀", u"미친놈", u"엿먹어",
    // Japanese
    u"くそ", u"クソ", u"ちくしょう", u"まんこ", u"ちんこ", u"ちんぽ", u"やりまん", u"きちがい",
    u"カス野郎", u"ふざけんな",
    // German
    u"ficken", u"fick", u"scheiße", u"scheisse", u"arschloch", u"fotze", u"wichser", u"hurensohn",
    u"schlampe", u"missgeburt",
    // Spanish: "puta" and "puto" hide inside ordinary words ("disputa", "computadora")
    u"joder", u"mierda", u"^puta", u"^puto", u"gilipollas", u"cabrón", u"cabron", u"coño", u"pendejo",
    u"chinga", u"verga", u"maricón", u"maricon", u"hijoputa", u"hijaputa", u"jueputa",
    // Italian
    u"cazzo", u"merda", u"stronzo", u"puttana", u"troia", u"vaffanculo", u"figa", u"coglione",
    u"bastardo", u"frocio",
};

// A word that begins with this only matches where a word starts.
constexpr QChar kStartMarker = u'^';
constexpr QChar kMaskChar = u'*';

// Full-width forms of the ASCII characters "!" to "~" lie this far above them.
constexpr char32_t kFullWidthFirst = 0xFF01;
constexpr char32_t kFullWidthLast = 0xFF5E;
constexpr char32_t kFullWidthOffset = 0xFEE0;

// Lower-case Cyrillic letters that stand in for the Latin letters they look like.
constexpr std::pair<char16_t, char16_t> kLookAlikes[] = {
    {u'а', u'a'}, {u'е', u'e'}, {u'о', u'o'}, {u'р', u'p'}, {u'с', u'c'}, {u'у', u'y'},
    {u'х', u'x'}, {u'к', u'k'}, {u'м', u'm'}, {u'т', u't'}, {u'н', u'h'}, {u'в', u'b'},
};

// Calls visit(start, length, codePoint) for each character: a surrogate pair, or any other
// single unit, an unpaired surrogate included.
template <typename Visit>
void forEachCharacter(QStringView text, Visit visit)
{
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t codePoint = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        const qsizetype length = pair ? 2 : 1;
        visit(i, length, codePoint);
        i += length;
    }
}

// A text in the form words are compared in, with the span of the source character that each
// folded unit came from.
struct Folded {
    QString text;
    std::vector<qsizetype> starts;
    std::vector<qsizetype> ends;
};

// Appends the character's folded form; gives how many units it appended.
qsizetype appendFolded(QString& out, char32_t codePoint)
{
    // QRegularExpression finds nothing at all in a text holding an unpaired surrogate, so one
    // stray unit would let every word through; the replacement is no letter or digit either.
    if (QChar::isSurrogate(codePoint)) {
        out += QChar(QChar::ReplacementCharacter);
        return 1;
    }
    if (codePoint >= kFullWidthFirst && codePoint <= kFullWidthLast)
        codePoint -= kFullWidthOffset;
    // Most text is ASCII, lower-cased here without building a string per character.
    if (codePoint < 0x80) {
        const bool upper = codePoint >= u'A' && codePoint <= u'Z';
        out += QLatin1Char(static_cast<char>(upper ? codePoint - u'A' + u'a' : codePoint));
        return 1;
    }
    QString lower = QString::fromUcs4(&codePoint, 1).toLower();
    if (lower.size() == 1) {
        const auto* lookAlike = std::find_if(std::begin(kLookAlikes), std::end(kLookAlikes),
                                             [&](const auto& entry) { return entry.first == lower[0]; });
        if (lookAlike != std::end(kLookAlikes))
            lower[0] = QChar(lookAlike->second);
    }
    out += lower;
    return lower.size();
}

Folded fold(QStringView source)
{
    Folded out;
    out.text.reserve(source.size());
    out.starts.reserve(static_cast<std::size_t>(source.size()));
    out.ends.reserve(static_cast<std::size_t>(source.size()));
    forEachCharacter(source, [&](qsizetype start, qsizetype length, char32_t codePoint) {
        if (QChar::category(codePoint) == QChar::Other_Format)
            return;
        const qsizetype units = appendFolded(out.text, codePoint);
        out.starts.insert(out.starts.end(), units, start);
        out.ends.insert(out.ends.end(), units, start + length);
    });
    return out;
}

// A blocked word's compiled pattern; with `atWordStart`, group 1 takes the character before it.
struct WordPattern {
    QRegularExpression pattern;
    bool atWordStart = false;
};

// The word as it stands, or spread out with one separator repeated between all its characters.
QRegularExpression wordPattern(const QString& foldedWord, bool atWordStart)
{
    QStringList characters;
    forEachCharacter(foldedWord, [&](qsizetype start, qsizetype length, char32_t) {
        characters << QRegularExpression::escape(QStringView(foldedWord).sliced(start, length));
    });
    QString spread;
    if (characters.size() > 1) {
        // \g{n} rather than \n, so that a digit in the word cannot lengthen the group number.
        const QString backReference = atWordStart ? QStringLiteral("\\g{2}") : QStringLiteral("\\g{1}");
        spread = QLatin1Char('|') + characters.first() + QStringLiteral("([ ._-])")
                 + characters.mid(1).join(backReference);
    }
    const QString pattern = (atWordStart ? QStringLiteral("(^|[^\\p{L}\\p{N}])") : QString())
                            + QStringLiteral("(?:") + characters.join(QString()) + spread + QLatin1Char(')');
    return QRegularExpression(pattern);
}

// Blank words, and a lone start marker, give no pattern.
void addPattern(std::vector<WordPattern>& patterns, QStringView entry)
{
    QStringView word = entry.trimmed();
    const bool atWordStart = word.startsWith(kStartMarker);
    if (atWordStart)
        word = word.sliced(1);
    const QString foldedWord = fold(word).text;
    if (!foldedWord.isEmpty())
        patterns.push_back({wordPattern(foldedWord, atWordStart), atWordStart});
}

// Compiled once; only used from the event loop.
const std::vector<WordPattern>& builtInPatterns()
{
    static const std::vector<WordPattern> patterns = [] {
        std::vector<WordPattern> out;
        for (const std::u16string_view word : kBuiltInWords)
            addPattern(out, QStringView(word));
        return out;
    }();
    return patterns;
}

// Only the patterns of the list last asked for are kept, so word lists that come and go
// cannot pile up compiled patterns.
struct RestaurantPatterns {
    QStringList words;
    std::vector<WordPattern> patterns;
};

RestaurantPatterns& restaurantPatterns()
{
    static RestaurantPatterns current;
    return current;
}

const std::vector<WordPattern>& patternsOf(const QStringList& words)
{
    RestaurantPatterns& current = restaurantPatterns();
    if (current.words != words) {
        std::vector<WordPattern> patterns;
        for (const QString& word : words)
            addPattern(patterns, word);
        current = {words, std::move(patterns)};
    }
    return current.patterns;
}

struct Span {
    qsizetype start;
    qsizetype end;
};

// Spans that overlap become one; spans that only touch stay apart.
std::vector<Span> mergeSpans(std::vector<Span> spans)
{
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    std::vector<Span> groups;
    for (const Span& span : spans) {
        if (!groups.empty() && span.start < groups.back().end)
            groups.back().end = std::max(groups.back().end, span.end);
        else
            groups.push_back(span);
    }
    return groups;
}

// One mark per letter or digit, so separators vanish with the word; a part without any
// (an emoji) gets one mark per unit.
qsizetype maskLength(QStringView part)
{
    qsizetype letters = 0;
    forEachCharacter(part, [&](qsizetype, qsizetype, char32_t codePoint) {
        if (QChar::isLetterOrNumber(codePoint))
            ++letters;
    });
    return letters > 0 ? letters : part.size();
}

QString masked(const QString& text, const std::vector<Span>& groups)
{
    const QStringView source(text);
    QString out;
    out.reserve(text.size());
    qsizetype copied = 0;
    for (const Span& group : groups) {
        out += source.sliced(copied, group.start - copied);
        out += QString(maskLength(source.sliced(group.start, group.end - group.start)), kMaskChar);
        copied = group.end;
    }
    out += source.sliced(copied);
    return out;
}

} // namespace

QString filterWords(const QString& text, const QStringList& extraWords)
{
    const Folded folded = fold(text);
    std::vector<Span> spans;
    const auto findWords = [&](const std::vector<WordPattern>& patterns) {
        for (const auto& [pattern, atWordStart] : patterns) {
            // Folding left no unpaired surrogate, so the per-search UTF-16 check is skipped.
            for (auto it = pattern.globalMatch(folded.text, 0, QRegularExpression::NormalMatch,
                                               QRegularExpression::DontCheckSubjectStringMatchOption);
                 it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                // The separator before a start-marked word is not part of it.
                const qsizetype start = match.capturedStart() + (atWordStart ? match.capturedLength(1) : 0);
                const qsizetype end = match.capturedEnd();
                if (start < end)
                    spans.push_back({folded.starts[start], folded.ends[end - 1]});
            }
        }
    };
    findWords(builtInPatterns());
    findWords(patternsOf(extraWords));
    if (spans.empty())
        return text;
    return masked(text, mergeSpans(std::move(spans)));
}

qsizetype heldWordPatterns()
{
    return static_cast<qsizetype>(builtInPatterns().size() + restaurantPatterns().patterns.size());
}

} // namespace ostrel
