// The set-up screen filled in by keyboard on an empty data folder: the restaurant "Harbour
// Lights" with 12 tables and the sample menu in English (and Mongolian when asked), and its
// owner Saruul with the PIN given.
#pragma once

#include "driver.h"
#include "finders.h"

namespace e2e {

struct SetUpDone {
    // The set-up screen's colours, which tell the shell from the lock screen.
    Colours colours;
    // The lock screen that follows, nobody signed in yet.
    QImage lock;
};

struct SetUpChoices {
    bool mongolianMenu = false;
};

SetUpDone setUpRestaurant(Driver& driver, const QString& pin, SetUpChoices choices = {});

} // namespace e2e
