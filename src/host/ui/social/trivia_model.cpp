// The trivia card and questions dialog over the host's trivia service.
#include "host/ui/social/trivia_model.h"

#include "core/async/task.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/kit/guard.h"
#include "host/ui/kit/screen_action.h"
#include "host/ui/root/host_providers.h"
#include "host/ui/social/social_rules.h"

namespace ostrel {

namespace {

// Shows staff the running trivia game and the stored questions, and passes their actions on to the
// trivia service. The model caches nothing: its getters read the two stores on each call, and a
// change in either store raises the one changed signal, so QML reads the values again. reveal()
// and next() go straight to the open core, while stopping, deleting, editing and opening dialogs
// run as named actions through runAction. A row's index is turned into the question itself by
// questionAt() before the service is asked to change anything.
QCoro::Task<> showDialog(QPointer<QQuickItem> context, QString type)
{
    auto opening = openDialog(std::move(context), std::move(type), {});
    co_await opening;
}

} // namespace

TriviaModel::TriviaModel(QObject* parent) : TriviaModel(HostProviders::instance(), parent) {}

TriviaModel::TriviaModel(HostProviders& host, QObject* parent) : QObject(parent), m_host(host)
{
    connect(host.triviaStore(), &LiveStore::changed, this, &TriviaModel::changed);
    connect(host.triviaQuestionsStore(), &LiveStore::changed, this, &TriviaModel::changed);
}

// The stored value has two levels that can each be empty, and both must be filled. The other game
// getters make this check before they dereference twice, so a new getter needs it too.
bool TriviaModel::hasGame() const
{
    const auto& game = m_host.trivia().current();
    return game && game->has_value();
}

QString TriviaModel::phase() const
{
    return hasGame() ? triviaPhaseName((*m_host.trivia().current())->phase) : QString();
}

QString TriviaModel::headline() const
{
    if (!hasGame())
        return {};
    const TriviaStatus& game = **m_host.trivia().current();
    if (game.phase == TriviaPhase::finished)
        return hs(QStringLiteral("Game over"));
    return hs(QStringLiteral("Question {no} of {total}"), {{QStringLiteral("no"), game.no}, {QStringLiteral("total"), game.total}});
}

QString TriviaModel::question() const
{
    return hasGame() ? (*m_host.trivia().current())->question.text.of(currentStaffLanguage()) : QString();
}

QString TriviaModel::answer() const
{
    if (!hasGame())
        return {};
    const TriviaQuestion& q = (*m_host.trivia().current())->question;
    // The index of the right answer is checked against the list before use: with four answers, 0
    // to 3 give a text, while -1 or 4 give an empty string.
    if (q.correct < 0 || q.correct >= static_cast<std::int64_t>(q.answers.size()))
        return {};
    return hs(QStringLiteral("Answer: {answer}"), {{QStringLiteral("answer"), q.answers[std::size_t(q.correct)].of(currentStaffLanguage())}});
}

QString TriviaModel::answered() const
{
    if (!hasGame())
        return {};
    return hs(QStringLiteral("{n, plural, one{# table answered} other{# tables answered}}"),
              {{QStringLiteral("n"), (*m_host.trivia().current())->answered}});
}

QVariantList TriviaModel::scores() const
{
    QVariantList out;
    if (!hasGame())
        return out;
    const auto& scores = (*m_host.trivia().current())->scores;
    // Stops at the shorter of the score list and the row limit. Rows keep the order of the game's
    // scores and the place is just the position plus one, so two tables with equal points in the
    // first rows get places 1 and 2.
    for (std::size_t i = 0; i < scores.size() && i < std::size_t(TriviaService::kLeaderboardRows); ++i)
        out.append(QVariantMap{{QStringLiteral("place"), int(i + 1)},
                               {QStringLiteral("title"), tableWho(scores[i].label, scores[i].nickname)},
                               {QStringLiteral("points"), hs(QStringLiteral("{points} points"), {{QStringLiteral("points"), scores[i].points}})}});
    return out;
}

// Returns the caller's own copy, empty when the store holds no list yet, so callers need no check
// of their own.
std::vector<TriviaQuestion> TriviaModel::currentQuestions() const
{
    const auto& stored = m_host.triviaQuestions().current();
    return stored ? *stored : std::vector<TriviaQuestion>{};
}

QVariantList TriviaModel::questions() const
{
    QVariantList out;
    const QString language = currentStaffLanguage();
    for (const TriviaQuestion& q : currentQuestions())
        out.append(QVariantMap{{QStringLiteral("title"), q.text.of(language)},
                               {QStringLiteral("subtitle"), q.answers[std::size_t(q.correct)].of(language)}});
    return out;
}

QString TriviaModel::questionsLabel() const
{
    return hs(QStringLiteral("Questions ({n})"), {{QStringLiteral("n"), int(currentQuestions().size())}});
}

std::optional<TriviaQuestion> TriviaModel::questionAt(int index) const
{
    std::vector<TriviaQuestion> list = currentQuestions();
    // With three questions, 0 to 2 are accepted. Anything else, such as the -1 of a new question,
    // gives no question, which edit() takes as an addition and deleteNow() as nothing to do.
    if (index < 0 || index >= int(list.size()))
        return std::nullopt;
    // Moves out of the local copy made above, so the store's list stays whole.
    return std::move(list[std::size_t(index)]);
}

QCoro::Task<> TriviaModel::saveEdited(std::optional<TriviaQuestion> replaced, TriviaQuestion edited)
{
    return m_host.core().trivia.saveQuestion(std::move(replaced), std::move(edited));
}

QCoro::Task<> TriviaModel::deleteNow(int index)
{
    std::optional<TriviaQuestion> question = questionAt(index);
    if (!question)
        co_return;
    auto deleting = m_host.core().trivia.deleteQuestion(std::move(*question));
    co_await deleting;
}

void TriviaModel::reveal()
{
    // Without an open core the tap does nothing.
    if (HostCore* core = m_host.openCore())
        core->trivia.reveal();
}

void TriviaModel::next()
{
    if (HostCore* core = m_host.openCore())
        spawn(core->trivia.next());
}

void TriviaModel::stop(QQuickItem* context)
{
    runAction(this, QStringLiteral("stop"), [=, this] {
        return guard(QPointer<QObject>(context), m_host.core().trivia.stop());
    });
}

void TriviaModel::openStart(QQuickItem* context)
{
    runAction(this, QStringLiteral("openStart"), [=, this] {
        return showDialog(context, QStringLiteral("Ostrel.Social.StartTriviaDialog"));
    });
}

void TriviaModel::openQuestions(QQuickItem* context)
{
    runAction(this, QStringLiteral("openQuestions"), [=, this] {
        return showDialog(context, QStringLiteral("Ostrel.Social.TriviaQuestionsDialog"));
    });
}

void TriviaModel::deleteQuestion(QQuickItem* context, int index)
{
    // The name carries the index, so each row has an action name of its own: index 2 gives
    // "deleteQuestion 2".
    runAction(this, QStringLiteral("deleteQuestion") + u' ' + QString::number(index), [=, this] {
        return guard(QPointer<QObject>(context), deleteNow(index));
    });
}

void TriviaModel::editQuestion(QQuickItem* context, int index)
{
    runAction(this, QStringLiteral("editQuestion") + u' ' + QString::number(index), [=, this] {
        return edit(context, index);
    });
}

QCoro::Task<> TriviaModel::edit(QPointer<QQuickItem> context, int index)
{
    QPointer<TriviaModel> self(this);
    const auto& settings = m_host.restaurant().current();
    // Copied out before the dialog opens, with English as the fallback while no restaurant
    // settings are loaded.
    const QString language = settings ? settings->defaultLanguage : QStringLiteral("en");
    // Taken before the editor opens and kept through the await. The list may change meanwhile, so
    // looking the index up again afterwards could replace a different question.
    const std::optional<TriviaQuestion> replaced = questionAt(index);
    // The editor receives the question as JSON text and gives its result back the same way. An
    // empty string stands for a new question.
    const QString question = replaced ? QString::fromStdString(replaced->toJson().dump()) : QString();
    auto asking = openDialog(context, QStringLiteral("Ostrel.Social.QuestionEditor"),
                             {{QStringLiteral("question"), question}, {QStringLiteral("language"), language}});
    const std::optional<QVariant> edited = co_await asking;
    // Nothing is saved when the editor closes without a result, or when the calling item or this
    // model was destroyed while it was open.
    if (!edited || !context || !self)
        co_return;
    TriviaQuestion saved = TriviaQuestion::fromJson(parseJson(edited->toString().toStdString()));
    auto saving = guard(QPointer<QObject>(context.data()), self->saveEdited(replaced, std::move(saved)));
    co_await saving;
}

} // namespace ostrel
