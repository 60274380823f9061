// Every sampled control that needs no host, built off screen in each staff language, light and dark.
#include "host/texts/staff_languages.h"
#include "screenshot.h"
#include "support/screen_shots.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace ostrel {
namespace {

const QSize kShotSize(1100, 700);
constexpr int kSheetColumn = 550;

// Pages whose screen tests render their samples over a real host, where they have data to show.
const QStringList kPagesShotOverAHost{"Floor", "Menu", "Orders", "Printers", "Reports", "Settings", "Social", "System", "Table"};

// The sampled controls that need no host: the kit's own and those of pages shot without one.
QStringList itemsWithoutAHost()
{
    static const QRegularExpression pageImport(QStringLiteral(R"(^import Ostrel\.(\w+)\s*$)"), QRegularExpression::MultilineOption);
    QStringList items;
    for (const QString& item : sampledItems()) {
        QFile sample(QStringLiteral(":/qt/qml/Ostrel/Samples/%1Sample.qml").arg(item));
        EXPECT_TRUE(sample.open(QIODevice::ReadOnly)) << item.toStdString();
        const QString text = QString::fromUtf8(sample.readAll());
        bool overAHost = false;
        for (auto match = pageImport.globalMatch(text); match.hasNext();) {
            if (kPagesShotOverAHost.contains(match.next().captured(1)))
                overAHost = true;
        }
        if (!overAHost)
            items << item;
    }
    return items;
}

TEST(Screenshots, EveryControlInEveryStaffLanguageLightAndDarkWithoutQmlWarnings)
{
    const QStringList items = itemsWithoutAHost();
    ASSERT_GE(items.size(), 8);
    QDir().mkpath(QString::fromUtf8(SCREENSHOT_DIR));

    // English light and dark side by side, one row per control, for reviewers.
    QImage sheet(2 * kSheetColumn, int(items.size()) * kShotSize.height() / 2, QImage::Format_RGB32);
    QPainter painter(&sheet);
    int row = 0;
    for (const QString& item : items) {
        for (const QString& language : test::shotLanguages(StaffLanguages::all())) {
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
