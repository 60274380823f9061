// The start-up notice: what it tells, once per core, and when its note goes.
#include "host/core/recovery_notice.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace ostrel {
namespace {

// Works on the notice alone, without a core: the note is a file written by hand, and the recovery
// of this start is passed to the constructor.
class RecoveryNoticeTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    const QString data = folder.path();
    // Members are initialised in the order they are declared, so folder and data must stay above
    // this one.
    const QString note = QDir(data).filePath("recovered.json");

    void leaveNote(const QByteArray& json)
    {
        // The file closes when the method returns, so the note is complete on disk before a notice
        // is built.
        QFile file(note);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
    }
};

TEST_F(RecoveryNoticeTest, AnEarlierStartsNoteIsToldOnceAndGoesOnlyWhenTheScreensClearIt)
{
    leaveNote(R"({"backup":"menu_host-s000004.sqlite","savedAt":null})");
    RecoveryNotice notice(data, std::nullopt, false);
    ASSERT_TRUE(notice.recovery());
    EXPECT_EQ(notice.recovery()->backup, "menu_host-s000004.sqlite");

    // Called before take() on purpose: a note nobody has seen must survive it.
    notice.clear();
    EXPECT_TRUE(QFile::exists(note)) << "nothing is cleared before it was shown";
    EXPECT_TRUE(notice.take());
    EXPECT_FALSE(notice.take()) << "a rebuild of the screens does not show it again";
    EXPECT_TRUE(QFile::exists(note)) << "until the screens clear it, it shows again at the next start";
    notice.clear();
    EXPECT_FALSE(QFile::exists(note));
}

TEST_F(RecoveryNoticeTest, ThisStartsRecoveryComesBeforeAnEarlierNote)
{
    leaveNote(R"({"backup":"old.sqlite","savedAt":null})");
    // Both sources are present, and the note on disk must give way to the recovery passed in.
    const RecoveryNotice notice(data, Recovery{.backup = "new.sqlite"}, false);
    EXPECT_EQ(notice.recovery()->backup, "new.sqlite");
}

TEST_F(RecoveryNoticeTest, WhatIsToldAndWhichNotesGoWhenTaken)
{
    struct Case {
        const char* what;
        std::optional<Recovery> recovery;
        bool restoreFailed;
        // What take() should return. In these cases only an index rebuild that dropped no frames,
        // or no event at all, stays silent, and a failed restore always speaks.
        bool tells;
        // Whether take() itself deletes the note, with no clear() after it. That happens after a
        // rebuild without dropped frames, even when a failed restore is told at the same time.
        bool noteGoes;
    };
    const Case cases[] = {
        {"nothing found", std::nullopt, false, false, false},
        {"a failed restore alone", std::nullopt, true, true, false},
        {"indexes rebuilt", Recovery{.repaired = true}, false, false, true},
        {"indexes rebuilt after a failed restore", Recovery{.repaired = true}, true, true, true},
        {"indexes rebuilt and log frames dropped", Recovery{.repaired = true, .droppedFrames = 3}, false, true, false},
        {"a sound file whose log dropped frames", Recovery{.droppedFrames = 12, .intact = true}, false, true, false},
        {"started empty", Recovery{}, false, true, false},
        {"a backup put back", Recovery{.backup = "b.sqlite"}, false, true, false},
        {"a failed recovery", Recovery{.error = "disk"}, false, true, false},
    };
    for (const Case& c : cases) {
        // A case whose note stays would otherwise hand it to the next one.
        QFile::remove(note);
        // A note is laid down only where there was a recovery, so in the other cases the file must
        // still be absent at the end.
        if (c.recovery)
            leaveNote("{}");
        RecoveryNotice notice(data, c.recovery, c.restoreFailed);
        EXPECT_EQ(notice.take(), c.tells) << c.what;
        EXPECT_TRUE(notice.shown()) << c.what << ": shown even when it tells nothing";
        EXPECT_EQ(QFile::exists(note), c.recovery && !c.noteGoes) << c.what;
    }
}

TEST_F(RecoveryNoticeTest, ANoteThatCannotBeDeletedIsLeftForTheNextStart)
{
    // A folder with something in it stands where the note should be, so deleting it as a file
    // fails.
    ASSERT_TRUE(QDir(data).mkpath("recovered.json/inside"));
    RecoveryNotice notice(data, Recovery{.backup = "b.sqlite"}, false);
    ASSERT_TRUE(notice.take());
    EXPECT_NO_THROW(notice.clear());
    EXPECT_TRUE(QFile::exists(note));
}

} // namespace
} // namespace ostrel
