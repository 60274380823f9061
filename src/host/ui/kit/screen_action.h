#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <functional>

namespace ostrel {

// Every action staff start from a screen runs through here, held on the view model (`owner`)
// that runs it: while it runs, and until the double click that started it has ended, the same
// `action` (its name with what it acts on) does nothing when pressed again. An action that asked
// a question ends its hold with the answer, as the dialogs guard the rest of that double click.
// Failures are shown through guard.
// An action that only changes what staff are still putting together (a dish added to a draft)
// holds while it runs alone: each click of a double click counts there.
enum class ActionHold { restOfDoubleClick, whileRunning };
void runAction(QObject* owner, const QString& action, std::function<QCoro::Task<>()> work,
               ActionHold hold = ActionHold::restOfDoubleClick);

} // namespace ostrel
