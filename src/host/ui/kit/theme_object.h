/*
 * Feeds the staff screens their colours, type sizes and motion setting as properties that QML
 * binds to. The scheme colours come from one ThemeColors value built from two inputs, dark and
 * palette. A new value for either input rebuilds that set, empties the two shade caches and emits
 * changed(), so bound colours are read again. statusText() and statusMark() fill the caches on
 * demand, while the status tones, the brand colour and the type sizes do not depend on the inputs.
 * QML reaches the object through create(), C++ through instance().
 */
#pragma once

#include "host/ui/kit/theme.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <unordered_map>

// create() names both engine classes only as pointers, so a declaration is enough here.
class QQmlEngine;
class QJSEngine;

namespace ostrel {

// The theme of the staff screens as QML sees it: one palette, light or dark.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)
    // The desktop asks for less motion: controls change at once instead of animating.
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(QString palette READ palette WRITE setPalette NOTIFY changed)
    Q_PROPERTY(QColor brand READ brand CONSTANT)
    Q_PROPERTY(QColor primary READ primary NOTIFY changed)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY changed)
    Q_PROPERTY(QColor error READ error NOTIFY changed)
    Q_PROPERTY(QColor onError READ onError NOTIFY changed)
    Q_PROPERTY(QColor selection READ selection NOTIFY changed)
    Q_PROPERTY(QColor onSelection READ onSelection NOTIFY changed)
    Q_PROPERTY(QColor focusRing READ focusRing NOTIFY changed)
    Q_PROPERTY(QColor onSurface READ onSurface NOTIFY changed)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant NOTIFY changed)
    Q_PROPERTY(QColor tertiaryContainer READ tertiaryContainer NOTIFY changed)
    Q_PROPERTY(QColor surface READ surface NOTIFY changed)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface NOTIFY changed)
    Q_PROPERTY(QColor onInverseSurface READ onInverseSurface NOTIFY changed)
    Q_PROPERTY(QColor inversePrimary READ inversePrimary NOTIFY changed)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY changed)
    Q_PROPERTY(QColor outline READ outline NOTIFY changed)
    Q_PROPERTY(QColor outlineVariant READ outlineVariant NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainerHigh READ surfaceContainerHigh NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainerHighest READ surfaceContainerHighest NOTIFY changed)
    Q_PROPERTY(QColor card READ card NOTIFY changed)
    Q_PROPERTY(QColor background READ background NOTIFY changed)
    Q_PROPERTY(QColor edge READ edge NOTIFY changed)
    Q_PROPERTY(QColor muted READ muted NOTIFY changed)
    Q_PROPERTY(QColor faint READ faint NOTIFY changed)
    Q_PROPERTY(QColor disabled READ disabled NOTIFY changed)
    Q_PROPERTY(QColor heat READ heat NOTIFY changed)
    // The status colours; text and icons in them go through statusText().
    Q_PROPERTY(QColor alert READ alert CONSTANT)
    Q_PROPERTY(QColor warning READ warning CONSTANT)
    Q_PROPERTY(QColor success READ success CONSTANT)
    Q_PROPERTY(QColor info READ info CONSTANT)
    Q_PROPERTY(QColor special READ special CONSTANT)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY changed)
    Q_PROPERTY(QColor tertiary READ tertiary NOTIFY changed)

    // The type scale: sizes in pixels.
    Q_PROPERTY(double headlineSmall MEMBER m_headlineSmall CONSTANT)
    Q_PROPERTY(double titleLarge MEMBER m_titleLarge CONSTANT)
    Q_PROPERTY(double titleMedium MEMBER m_titleMedium CONSTANT)
    Q_PROPERTY(double bodyLarge MEMBER m_bodyLarge CONSTANT)
    Q_PROPERTY(double bodyMedium MEMBER m_bodyMedium CONSTANT)
    Q_PROPERTY(double bodySmall MEMBER m_bodySmall CONSTANT)
    Q_PROPERTY(double labelLarge MEMBER m_labelLarge CONSTANT)
    Q_PROPERTY(double labelMedium MEMBER m_labelMedium CONSTANT)
    Q_PROPERTY(double labelSmall MEMBER m_labelSmall CONSTANT)

public:
    // No default constructor, so that QML takes the one instance from create().
    explicit Theme(QObject* parent);
    // The one theme of the process, owned by C++.
    static Theme* create(QQmlEngine*, QJSEngine*);
    // C++ callers get the object by the same helper as create(), so a change made here shows in
    // QML too.
    [[nodiscard]] static Theme& instance();

    [[nodiscard]] bool dark() const { return m_dark; }
    void setDark(bool dark);
    [[nodiscard]] bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);
    // The palette crosses to QML as a name: this getter writes it from the enum and setPalette()
    // parses it back.
    [[nodiscard]] QString palette() const { return appPaletteName(m_palette); }
    void setPalette(const QString& name);
    // Taken from the classic palette's seed whatever palette is chosen, which is why the property
    // can be CONSTANT.
    [[nodiscard]] QColor brand() const { return paletteSeed(AppPalette::classic); }
    // Hands out a reference to the member that rebuild() assigns to, so a caller that keeps it
    // sees the new colours after a switch. Copy the value to hold on to the old ones.
    [[nodiscard]] const ThemeColors& colors() const { return m_colors; }
    [[nodiscard]] QColor primary() const { return m_colors.scheme.primary; }
    [[nodiscard]] QColor onPrimary() const { return m_colors.scheme.onPrimary; }
    [[nodiscard]] QColor error() const { return m_colors.scheme.error; }
    [[nodiscard]] QColor onError() const { return m_colors.scheme.onError; }
    // Selection and focus ring have no colour of their own: they follow primary, and text on a
    // selection follows onPrimary. Changing primary in the scheme moves them all.
    [[nodiscard]] QColor selection() const { return m_colors.scheme.primary; }
    [[nodiscard]] QColor onSelection() const { return m_colors.scheme.onPrimary; }
    [[nodiscard]] QColor focusRing() const { return m_colors.scheme.primary; }
    [[nodiscard]] QColor onSurface() const { return m_colors.scheme.onSurface; }
    [[nodiscard]] QColor onSurfaceVariant() const { return m_colors.scheme.onSurfaceVariant; }
    [[nodiscard]] QColor tertiaryContainer() const { return m_colors.scheme.tertiaryContainer; }
    [[nodiscard]] QColor surface() const { return m_colors.scheme.surface; }
    [[nodiscard]] QColor inverseSurface() const { return m_colors.scheme.inverseSurface; }
    [[nodiscard]] QColor onInverseSurface() const { return m_colors.scheme.onInverseSurface; }
    [[nodiscard]] QColor inversePrimary() const { return m_colors.scheme.inversePrimary; }
    [[nodiscard]] QColor shadow() const { return m_colors.scheme.shadow; }
    [[nodiscard]] QColor outline() const { return m_colors.scheme.outline; }
    [[nodiscard]] QColor outlineVariant() const { return m_colors.scheme.outlineVariant; }
    [[nodiscard]] QColor surfaceContainerHigh() const { return m_colors.scheme.surfaceContainerHigh; }
    [[nodiscard]] QColor surfaceContainerHighest() const { return m_colors.scheme.surfaceContainerHighest; }
    [[nodiscard]] QColor card() const { return m_colors.card; }
    [[nodiscard]] QColor background() const { return m_colors.background; }
    [[nodiscard]] QColor edge() const { return m_colors.edge; }
    [[nodiscard]] QColor muted() const { return m_colors.muted; }
    [[nodiscard]] QColor faint() const { return m_colors.faint; }
    [[nodiscard]] QColor disabled() const { return m_colors.disabled; }
    [[nodiscard]] QColor heat() const { return m_colors.heat; }
    // The five status tones are static because they depend on neither dark nor palette. They are
    // the raw tones; statusText() and statusMark() fit them to the current colours.
    [[nodiscard]] static QColor alert() { return statusColor(StatusTone::alert); }
    [[nodiscard]] static QColor warning() { return statusColor(StatusTone::warning); }
    [[nodiscard]] static QColor success() { return statusColor(StatusTone::success); }
    [[nodiscard]] static QColor info() { return statusColor(StatusTone::info); }
    [[nodiscard]] static QColor special() { return statusColor(StatusTone::special); }
    [[nodiscard]] QColor secondary() const { return m_colors.scheme.secondary; }
    [[nodiscard]] QColor tertiary() const { return m_colors.scheme.tertiary; }

    // Works from its arguments alone, so the result does not change with the theme unless the
    // colours passed in do.
    Q_INVOKABLE [[nodiscard]] QColor tint(const QColor& color, const QColor& over, double amount = 0.14) const;
    // The shade is fitted to the current colours, so an answer holds only until the next
    // changed().
    Q_INVOKABLE [[nodiscard]] QColor statusText(const QColor& color) const;
    // Cached apart from statusText(), since one colour can need a different shade as a mark than
    // as text.
    Q_INVOKABLE [[nodiscard]] QColor statusMark(const QColor& color) const;
    Q_INVOKABLE [[nodiscard]] QColor lineStatusColor(const QString& status) const;
    // The wait clock's colour for a WaitLevel (0 ok, 1 soon, 2 late).
    Q_INVOKABLE [[nodiscard]] QColor waitColor(int level) const;

Q_SIGNALS:
    // One signal serves dark, palette and the colours built from them, so a single rebuild
    // refreshes every binding on them.
    void changed();
    // Kept apart from changed(), because no colour depends on the motion setting and a switch need
    // not refresh them.
    void reduceMotionChanged();

private:
    // The MEMBER form of Q_PROPERTY needs real data members, so the sizes are copied from
    // TextScale. Nothing here writes them later, which CONSTANT relies on.
    double m_headlineSmall = TextScale::headlineSmall.size;
    double m_titleLarge = TextScale::titleLarge.size;
    double m_titleMedium = TextScale::titleMedium.size;
    double m_bodyLarge = TextScale::bodyLarge.size;
    double m_bodyMedium = TextScale::bodyMedium.size;
    double m_bodySmall = TextScale::bodySmall.size;
    double m_labelLarge = TextScale::labelLarge.size;
    double m_labelMedium = TextScale::labelMedium.size;
    double m_labelSmall = TextScale::labelSmall.size;

    // Reads m_dark and m_palette, so a setter must store its new value before calling this.
    void rebuild();

    // These starting values are in place before the constructor's body calls rebuild(), so the
    // first theme is the light classic one.
    bool m_dark = false;
    bool m_reduceMotion = false;
    AppPalette m_palette = AppPalette::classic;
    // Derived from m_dark and m_palette; only rebuild() writes it, which keeps it in step with the
    // caches below.
    ThemeColors m_colors;
    // Mutable because the const lookups fill it. The key is the colour packed to 8 bits a channel,
    // alpha included, so the same tone at another opacity has its own entry. Entries stay until
    // the next rebuild(), and no lock guards them, so lookups belong on the thread that uses this
    // object.
    mutable std::unordered_map<QRgb, QColor> m_statusTexts;
    mutable std::unordered_map<QRgb, QColor> m_statusMarks;
};

} // namespace ostrel
