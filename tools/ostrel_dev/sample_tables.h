#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class HostProviders;

// Signs in a sample owner on the opened host and fills six tables: table 4 seated with table 5
// joined to it, two guests' orders, a part payment, a discount and a bill request; table 1 free
// with a phone at it. Returns once everything is stored and the live overview shows it.
void fillSampleTables(HostProviders& host);

// The table ids of the sample, by label, for the samples' QML.
class SampleTables : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // 0 when there is no such table.
    Q_INVOKABLE [[nodiscard]] qint64 idOf(const QString& label) const;
};

} // namespace ostrel
