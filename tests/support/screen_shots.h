#pragma once

#include "screenshot.h"

#include <gtest/gtest.h>

namespace ostrel::test {

// The languages a screen is rendered in. Every language runs the same C++, and the Release build
// renders each screen in all of them; the sanitizer build, several times slower at drawing, renders
// the first two (English and Mongolian for the staff languages).
inline QStringList shotLanguages(const QStringList& languages)
{
#ifdef __SANITIZE_ADDRESS__
    return languages.mid(0, 2);
#else
    return languages;
#endif
}

// Renders a host screen in each language, light and dark, into SCREENSHOT_DIR as
// "<name>-<language>-<theme>.png"; any QML warning fails the test.
inline void shootScreen(const QString& item, const QString& name, const QStringList& languages, QSize size)
{
    for (const QString& language : shotLanguages(languages)) {
        for (const bool dark : {false, true}) {
            const Screenshot shot = renderScreenshot({item, language, size, dark});
            const QString file = QStringLiteral("%1-%2-%3").arg(name, language, dark ? "dark" : "light");
            EXPECT_TRUE(shot.warnings.isEmpty()) << file.toStdString() << ": " << shot.warnings.join(u'\n').toStdString();
            ASSERT_FALSE(shot.image.isNull()) << file.toStdString();
            shot.image.save(QString::fromUtf8(SCREENSHOT_DIR "/%1.png").arg(file));
        }
    }
}

} // namespace ostrel::test
