// The guests' phones and the kitchen screen in chromium, driven by the node script
// tests/browser/first-day/phones.mjs one command at a time while the window is driven.
#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QString>

namespace e2e {

class Phones {
public:
    Phones(const QString& script, const QString& shots);
    ~Phones();
    Phones(const Phones&) = delete;
    Phones& operator=(const Phones&) = delete;

    // Sends `command` with its arguments and gives the script's answer, or fails with its reason.
    QJsonObject call(const QString& command, QJsonObject arguments = {});
    // A picture of the named page beside the window's.
    void shot(const QString& page, const QString& name);

private:
    QProcess m_node;
};

} // namespace e2e
