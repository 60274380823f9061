#pragma once

#include "host/trivia/trivia_question.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace ostrel {

// The question editor's fields in one language: set from the question it is given (as stored
// JSON text, empty for a new one), and the question it saves.
class QuestionEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString question READ question WRITE setQuestion NOTIFY changed)
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
    Q_PROPERTY(bool isNew READ isNew NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QStringList answers READ answers NOTIFY changed)
    Q_PROPERTY(int right READ right NOTIFY changed)

public:
    static constexpr int kMaxQuestion = 150;
    static constexpr int kMaxAnswer = 60;

    using QObject::QObject;

    [[nodiscard]] QString question() const { return m_question; }
    void setQuestion(const QString& json);
    [[nodiscard]] QString language() const { return m_language; }
    void setLanguage(const QString& language);
    [[nodiscard]] bool isNew() const { return !m_input.has_value(); }
    [[nodiscard]] QString text() const;
    [[nodiscard]] QStringList answers() const;
    [[nodiscard]] int right() const;

    // The saved question as stored JSON text, or an empty text after showing why it can't be
    // saved.
    Q_INVOKABLE QString save(const QString& text, const QStringList& answers, int right);

Q_SIGNALS:
    void changed();

private:
    QString m_question;
    QString m_language = QStringLiteral("en");
    std::optional<TriviaQuestion> m_input;
};

} // namespace ostrel
