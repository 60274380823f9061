#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel {

// Starts a downloaded installer detached, with these arguments. On a system without a silent
// installer to run it starts nothing and gives the file's path, for staff to install by hand;
// none once the installer runs. A failure to start it throws.
std::optional<QString> startInstaller(const QString& file, const QStringList& arguments);

} // namespace ostrel
