// The QML face of the theme.
#include "host/ui/kit/theme_object.h"

#include "host/ui/kit/ostrel_logo.h"
#include "host/ui/kit/wait_timer.h"

#include "host/ui/kit/qml_singleton.h"

#include <QQmlEngine>

namespace ostrel {

Theme::Theme(QObject* parent) : QObject(parent)
{
    // The first build runs here, so the colours are filled before a getter can read them.
    rebuild();
}

Theme* Theme::create(QQmlEngine*, QJSEngine*)
{
    return cppOwnedSingleton<Theme>();
}

Theme& Theme::instance()
{
    return *cppOwnedSingleton<Theme>();
}

void Theme::setDark(bool dark)
{
    // An unchanged value stops here, so setting it again costs no rebuild and sends no signal.
    if (dark == m_dark)
        return;
    m_dark = dark;
    rebuild();
}

void Theme::setReduceMotion(bool reduce)
{
    if (reduce == m_reduceMotion)
        return;
    m_reduceMotion = reduce;
    // The logo is told before the signal goes out, so handlers of reduceMotionChanged() run with
    // both already switched.
    OstrelLogo::setReduceMotion(reduce);
    Q_EMIT reduceMotionChanged();
}

void Theme::setPalette(const QString& name)
{
    const AppPalette palette = parseAppPalette(name);
    if (palette == m_palette)
        return;
    m_palette = palette;
    rebuild();
}

void Theme::rebuild()
{
    m_colors = buildTheme(m_dark, m_palette);
    // The cached shades were worked out against the old colours. They must go before changed()
    // makes bindings ask again, or those would get stale shades.
    m_statusTexts.clear();
    m_statusMarks.clear();
    Q_EMIT changed();
}

QColor Theme::tint(const QColor& color, const QColor& over, double amount) const
{
    return ostrel::tint(color, over, amount);
}

// Each card's bindings ask for these; the search for a readable shade runs once per colour.
QColor Theme::statusText(const QColor& color) const
{
    // For a new key try_emplace stores an empty QColor and sets `added`; only then does the search
    // run and fill the entry.
    auto [found, added] = m_statusTexts.try_emplace(color.rgba());
    if (added)
        found->second = ostrel::statusText(color, m_colors);
    return found->second;
}

QColor Theme::statusMark(const QColor& color) const
{
    auto [found, added] = m_statusMarks.try_emplace(color.rgba());
    if (added)
        found->second = ostrel::statusMark(color, m_colors);
    return found->second;
}

QColor Theme::lineStatusColor(const QString& status) const
{
    // A name that matches no status gets the colour of a cancelled line.
    return ostrel::lineStatusColor(lineStatusFromName(status).value_or(LineStatus::cancelled));
}

QColor Theme::waitColor(int level) const
{
    // A number outside the enum, such as 7, matches no case and ends at the error colour, as late
    // does.
    switch (static_cast<WaitLevel>(level)) {
    case WaitLevel::ok:
        return m_colors.muted;
    case WaitLevel::soon:
        return statusText(warning());
    case WaitLevel::late:
        break;
    }
    return m_colors.scheme.error;
}

} // namespace ostrel
