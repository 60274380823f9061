#pragma once

#include "host/trivia/trivia_status.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace ostrel {

class HostProviders;

// The trivia card and the questions dialog: the running game as staff follow it, its reveal,
// next and stop, and the stored questions with their edit and delete.
class TriviaModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasGame READ hasGame NOTIFY changed)
    // A game runs and has not finished.
    Q_PROPERTY(bool gameOn READ gameOn NOTIFY changed)
    // "question", "reveal" or "finished"; empty without a game.
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    Q_PROPERTY(QString question READ question NOTIFY changed)
    Q_PROPERTY(QString answer READ answer NOTIFY changed)
    Q_PROPERTY(QString answered READ answered NOTIFY changed)
    // {place, title, points} of the five best.
    Q_PROPERTY(QVariantList scores READ scores NOTIFY changed)
    // {title, subtitle} of each valid stored question.
    Q_PROPERTY(QVariantList questions READ questions NOTIFY changed)
    Q_PROPERTY(QString questionsLabel READ questionsLabel NOTIFY changed)

public:
    explicit TriviaModel(QObject* parent = nullptr);
    TriviaModel(HostProviders& host, QObject* parent);

    [[nodiscard]] bool hasGame() const;
    [[nodiscard]] bool gameOn() const { return hasGame() && phase() != triviaPhaseName(TriviaPhase::finished); }
    [[nodiscard]] QString phase() const;
    [[nodiscard]] QString headline() const;
    [[nodiscard]] QString question() const;
    [[nodiscard]] QString answer() const;
    [[nodiscard]] QString answered() const;
    [[nodiscard]] QVariantList scores() const;
    [[nodiscard]] QVariantList questions() const;
    [[nodiscard]] QString questionsLabel() const;

    // `edited` in place of `replaced` (the question as it was when the edit began), or added at
    // the end for a new question.
    QCoro::Task<> saveEdited(std::optional<TriviaQuestion> replaced, TriviaQuestion edited);
    // The question at `index` as the list shows it now.
    QCoro::Task<> deleteNow(int index);

    Q_INVOKABLE void reveal();
    Q_INVOKABLE void next();
    Q_INVOKABLE void stop(QQuickItem* context);
    Q_INVOKABLE void openStart(QQuickItem* context);
    Q_INVOKABLE void openQuestions(QQuickItem* context);
    Q_INVOKABLE void deleteQuestion(QQuickItem* context, int index);
    // Opens the question editor for the question at `index`, a new one for -1, in the
    // restaurant's default guest language, and saves what it gives back.
    Q_INVOKABLE void editQuestion(QQuickItem* context, int index);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> edit(QPointer<QQuickItem> context, int index);
    [[nodiscard]] std::vector<TriviaQuestion> currentQuestions() const;
    [[nodiscard]] std::optional<TriviaQuestion> questionAt(int index) const;

    HostProviders& m_host;
};

} // namespace ostrel
