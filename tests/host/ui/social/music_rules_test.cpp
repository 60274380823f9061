// The texts of the song list and the player card, and the trivia editor's save.
#include "host/texts/host_texts.h"
#include "host/ui/social/music_rules.h"
#include "host/ui/social/trivia_rules.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

using namespace std::chrono_literals;

// Calls the text functions directly, with no host or player behind them, so each expected value
// follows from the arguments alone.
TEST(MusicRules, PlayerTimesVolumesAndTheSoundButton)
{
    // Part seconds are dropped, not rounded, so 12.999 s is "0:12". Minutes are not turned into
    // hours: 61 minutes is "61:00".
    const std::pair<std::chrono::microseconds, const char*> times[] = {
        {0s, "0:00"}, {9s, "0:09"}, {75s, "1:15"}, {std::chrono::minutes(61), "61:00"}, {12'999ms, "0:12"}};
    for (const auto& [duration, text] : times)
        EXPECT_EQ(playerTime(duration), QString::fromLatin1(text)) << text;

    EXPECT_EQ(volumeText(0.07), QStringLiteral("7%"));
    EXPECT_EQ(volumeText(0.6), QStringLiteral("60%"));
    EXPECT_EQ(soundIcon(0), QStringLiteral("volume_off"));
    EXPECT_EQ(soundIcon(0.3), QStringLiteral("volume_down"));
    // 0.5 already counts as loud, so the change from the lower icon lies above 0.3 and at or below
    // 0.5.
    EXPECT_EQ(soundIcon(0.5), QStringLiteral("volume_up"));
    // Takes the volume before the press and returns the one after it.
    EXPECT_EQ(soundButtonVolume(0.3), 0.0);
    EXPECT_EQ(soundButtonVolume(0.0), 0.6) << "back to 0.6, not to the volume before";
}

TEST(MusicRules, SongRowsCountTablesNotPhonesAndNameHouseMusic)
{
    // The staff language is a setting shared by the process, and the expected texts are English.
    setCurrentStaffLanguage(QStringLiteral("en"));
    SongRequest song{.table = QStringLiteral("5"), .title = QStringLiteral("Song"), .artist = QStringLiteral("Band")};
    // voters maps a phone to its table. Phones a and b are both at table 1, which makes one vote;
    // c at table 2 makes two.
    song.voters = {{QStringLiteral("a"), 1}, {QStringLiteral("b"), 1}};
    EXPECT_EQ(songSource(song), QStringLiteral("Table 5 · 1 vote")) << "two phones of one table";
    song.voters.emplace(QStringLiteral("c"), 2);
    EXPECT_EQ(songSource(song), QStringLiteral("Table 5 · 2 votes"));
    song.voters.clear();
    EXPECT_EQ(songSource(song), QStringLiteral("Table 5 · 0 votes"));
    EXPECT_EQ(songTitle(song), QStringLiteral("Song — Band"));
    // House music has no table and no votes to show, so the flag replaces the whole line even
    // though the table is still set.
    song.house = true;
    EXPECT_EQ(songSource(song), QStringLiteral("House music"));

    EXPECT_EQ(playerLine(false, false), QStringLiteral("Music player not open"));
    EXPECT_EQ(playerLine(false, true), QStringLiteral("Music player open"));
    // When the music plays on this computer, that text wins over an open player.
    EXPECT_EQ(playerLine(true, true), QStringLiteral("Playing on this computer"));

    LocalPlayerState state;
    EXPECT_EQ(playerSubtitle(state), QString());
    state.song = SongRequest{.table = QStringLiteral("5"), .title = QStringLiteral("Free text")};
    EXPECT_EQ(playerSubtitle(state), QStringLiteral("Table 5"));
    // The artist goes in front of the source. Without one, as just above, the line starts with the
    // source and has no separator; unlike the song list, it shows no votes.
    state.song->artist = QStringLiteral("Band");
    state.song->house = true;
    EXPECT_EQ(playerSubtitle(state), QStringLiteral("Band · House music"));
}

LText en(const char* text)
{
    return LText::single(QStringLiteral("en"), QString::fromUtf8(text));
}

TEST(TriviaRules, SavingLeavesOutEmptyAnswersAndKeepsOtherLanguages)
{
    const QString english = QStringLiteral("en");
    QuestionDraft gaps{.text = QStringLiteral("  Capital?  "),
                       .answers = {QStringLiteral("Erdenet"), QString(), QStringLiteral(" Ulaanbaatar "), QStringLiteral("Darkhan")},
                       .right = 2};
    // The empty second answer is dropped, so the answers after it move up by one and the right one
    // goes from index 2 to 1. The spaces around the texts are removed.
    const auto saved = editedQuestion(std::nullopt, english, gaps);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->text, en("Capital?"));
    EXPECT_EQ(saved->answers, (std::vector<LText>{en("Erdenet"), en("Ulaanbaatar"), en("Darkhan")}));
    EXPECT_EQ(saved->correct, 1);

    // Three reasons to save nothing: the right answer points past the two given, there are fewer
    // than two answers, and the question is blank once trimmed.
    const QuestionDraft failing[] = {
        {.text = QStringLiteral("Q"), .answers = {QStringLiteral("A"), QStringLiteral("B")}, .right = 3},
        {.text = QStringLiteral("Q"), .answers = {QStringLiteral("A")}, .right = 0},
        {.text = QStringLiteral("  "), .answers = {QStringLiteral("A"), QStringLiteral("B")}, .right = 0},
    };
    for (const QuestionDraft& draft : failing)
        EXPECT_FALSE(editedQuestion(std::nullopt, english, draft)) << draft.right;

    // Mongolian edited over a question in both languages: English stays, the cleared first
    // answer goes and the others move up with their English texts.
    const QString mn = QStringLiteral("mn");
    const TriviaQuestion both{en("Capital?").withText(mn, QStringLiteral("Нийслэл?")),
                              {en("Erdenet").withText(mn, QStringLiteral("Эрдэнэт")),
                               en("Ulaanbaatar").withText(mn, QStringLiteral("Улаанбаатар")), en("Darkhan")},
                              1};
    // Opens the question for one language. The position of the right answer is taken over as it
    // is, since no answer has been left out yet.
    QuestionDraft draft = draftOf(both, mn);
    EXPECT_EQ(draft.answers[2], QStringLiteral("Darkhan")) << "a text not yet in Mongolian opens in English";
    EXPECT_EQ(draft.right, 1);
    draft.answers[0].clear();
    draft.text = QStringLiteral("Монголын нийслэл?");
    const auto edited = editedQuestion(both, mn, draft);
    ASSERT_TRUE(edited);
    // The edit changes the Mongolian text and must not lose the English one, which the draft did
    // not contain.
    EXPECT_EQ(edited->text.of(english), QStringLiteral("Capital?"));
    EXPECT_EQ(edited->text.of(mn), QStringLiteral("Монголын нийслэл?"));
    ASSERT_EQ(edited->answers.size(), 2u);
    EXPECT_EQ(edited->answers[0].of(english), QStringLiteral("Ulaanbaatar"));
    EXPECT_EQ(edited->answers[1].of(mn), QStringLiteral("Darkhan"));
    // The cleared answer stood before the right one, so its index goes from 1 to 0 and still
    // points at Ulaanbaatar.
    EXPECT_EQ(edited->correct, 0);
}

} // namespace
} // namespace ostrel
