// The set-up screen filled in by keyboard.
#include "set_up_flow.h"

namespace e2e {

SetUpDone setUpRestaurant(Driver& driver, const QString& pin, SetUpChoices choices)
{
    // The host core opens behind the window; the set-up screen follows, the only one with
    // a header bar. Another copy of the program holding the ports gives the start error instead.
    const QImage setup = driver.until([](const QImage& now) { return showsHeaderBar(now) || showsStartError(now); },
                                      QStringLiteral("the set-up screen"));
    if (showsStartError(setup)) {
        driver.shot(QStringLiteral("1-start-error"));
        fail(QStringLiteral("ports 80 and 8080 are in use: another copy of ostrel or a web server holds them"));
    }
    const Colours colours = coloursOf(setup);
    driver.shot(QStringLiteral("1-setup"));

    // Tab order: the language list in the header, the restaurant's name, the tables, ...;
    // backwards from the header's list: the finish button, the PINs, the owner's name.
    driver.keys({QStringLiteral("Tab"), QStringLiteral("Tab")});
    driver.type(QStringLiteral("Harbour Lights"));
    driver.keys({QStringLiteral("Tab"), QStringLiteral("ctrl+a")});
    driver.type(QStringLiteral("12"));
    driver.keys({QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"),
                 QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab")});
    driver.type(QStringLiteral("Saruul"));
    driver.keys({QStringLiteral("Tab")});
    driver.type(pin);
    driver.keys({QStringLiteral("Tab")});
    driver.type(pin);
    // The Mongolian chip, first of the menu languages; a click, so after the typing.
    if (choices.mongolianMenu)
        driver.click({driver.size().width() / 2 - 275, 559});
    driver.settled(QStringLiteral("the filled-in form"));
    driver.shot(QStringLiteral("2-setup-filled"));
    driver.scroll({driver.size().width() / 2, driver.size().height() / 2}, 15);
    // Scrolled to the end: the sample menu's switch, so a table can be served, and back into
    // the repeated PIN.
    driver.click({driver.size().width() / 2 - 287, 337});
    driver.click({driver.size().width() / 2, 754});
    driver.settled(QStringLiteral("the sample menu's switch"));
    driver.shot(QStringLiteral("3-setup-owner"));
    driver.keys({QStringLiteral("Tab"), QStringLiteral("space")});

    // Nobody is signed in yet: the lock screen, whose PIN pad has the keyboard.
    const QImage firstLock = driver.until([](const QImage& now) { return !showsHeaderBar(now); }, QStringLiteral("the lock screen after the set-up"));
    driver.shot(QStringLiteral("4-locked"));
    return {colours, firstLock};
}

} // namespace e2e
