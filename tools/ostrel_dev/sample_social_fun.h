#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class HostProviders;

// Signs in a sample owner on the opened host and fills the Music and Trivia tabs: seven tables
// with guests, a music folder of three short songs playing on this computer, song requests
// with votes, trivia questions and a game in its first question with three tables answered.
void fillSampleSocialFun(HostProviders& host);

// The sample's stored first trivia question as JSON text, for the question editor's sample.
class SampleSocialFun : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE [[nodiscard]] QString firstQuestion() const;
};

} // namespace ostrel
