// Every control of the kit built off screen in each staff language, light and dark.
#include "host/texts/staff_languages.h"
#include "screenshot.h"

#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

namespace ostrel {
namespace {

const QSize kShotSize(1100, 700);
constexpr int kSheetColumn = 550;

TEST(Screenshots, EveryControlInEveryStaffLanguageLightAndDarkWithoutQmlWarnings)
{
    const QStringList items = sampledItems();
    ASSERT_GE(items.size(), 8);
    QDir().mkpath(QString::fromUtf8(SCREENSHOT_DIR));

    // English light and dark side by side, one row per control, for reviewers.
    QImage sheet(2 * kSheetColumn, int(items.size()) * kShotSize.height() / 2, QImage::Format_RGB32);
    QPainter painter(&sheet);
    int row = 0;
    for (const QString& item : items) {
        for (const QString& language : StaffLanguages::all()) {
            for (const bool dark : {false, true}) {
                const Screenshot shot = renderScreenshot({item, language, kShotSize, dark});
                const QString name = QStringLiteral("%1-%2-%3").arg(item, language, dark ? QStringLiteral("dark") : QStringLiteral("light"));
                EXPECT_TRUE(shot.warnings.isEmpty()) << name.toStdString() << ": " << shot.warnings.join(u'\n').toStdString();
                ASSERT_FALSE(shot.image.isNull()) << name.toStdString();
                shot.image.save(QString::fromUtf8(SCREENSHOT_DIR "/%1.png").arg(name));
                if (language == u"en")
                    painter.drawImage(QRect(dark ? kSheetColumn : 0, row * kShotSize.height() / 2, kSheetColumn,
                                            kShotSize.height() / 2),
                                      shot.image);
            }
        }
        ++row;
    }
    painter.end();
    sheet.save(QString::fromUtf8(SCREENSHOT_DIR "/contact-sheet.png"));
}

} // namespace
} // namespace ostrel
