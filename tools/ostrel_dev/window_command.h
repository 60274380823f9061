#pragma once

#include <QStringList>

namespace ostrel {

// ostrel-dev window --port P [--seed FILE] [--size WxH]: the staff window, drawn by the renderer
// that the program picks on this platform, over a host opened as the program opens it, its guest server on port P: phones and the window share
// one event loop as they do in the restaurant. Gives the process's exit status.
int windowCommand(const QStringList& arguments);

} // namespace ostrel
