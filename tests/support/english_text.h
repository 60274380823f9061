#pragma once

#include "core/i18n.h"

#include <QString>

namespace ostrel::test {

inline const QString en = QStringLiteral("en");

// A name given in English only, as most fixtures need.
inline LText english(const char* text)
{
    return LText::single(en, QString::fromUtf8(text));
}

// A moment in May 2025; 2 May 2025 is a Friday.
inline QDateTime inMay2025(int day, int hour, int minute)
{
    return QDateTime(QDate(2025, 5, day), QTime(hour, minute));
}

} // namespace ostrel::test
