#pragma once

#include "host/texts/text_arg.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace ostrel {

// A fixed ticket text, written in English, in the ticket language: Mongolian from the tickets'
// own table, other languages from the staff text tables, else English; then the placeholders
// filled in one pass, so a value is never read again.
[[nodiscard]] QString ticketText(const QString& language, const QString& english, const TextArgs& args = {});

// The ticket language when the print settings name none: the code itself where tickets can be
// written in it, else English.
[[nodiscard]] QString defaultTicketLanguage(const QString& code);

// Local hours and minutes, "09:05".
[[nodiscard]] QString ticketClock(const QDateTime& time);
// "2024-03-07".
[[nodiscard]] QString ticketDate(const QDate& date);
// The local date and clock, "2024-03-07 09:05".
[[nodiscard]] QString ticketDateTime(const QDateTime& time);

} // namespace ostrel
