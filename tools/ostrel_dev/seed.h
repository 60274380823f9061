#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace ostrel {

class HostCore;

// Fills a freshly opened core from a JSON file, so browser tests and demos meet real data:
//   {"restaurant": {...restaurant settings to change...}, "tables": 6, "tableLabels": ["Bar"], "sampleMenu": true,
//    "dishes": [{"category": {"en": "Mains"}, "name": {"en": "Soup"}, "price": 9000, "stock": 5,
//                "description": {"en": "..."}, "allergens": ["gluten", "egg"]}],
//    "music": {"folder": "/path", "house": true},
//    "orders": [{"table": "3", "note": "", "lines": [{"dish": "Soup", "qty": 2, "note": ""}]}],
//    "trivia": {"questions": [{"text": {"en": "?"}, "answers": [{"en": "A"}, {"en": "B"}], "correct": 0}],
//               "prize": "Dessert", "seconds": 120}}
// Orders name their table by label and their dishes by English name; trivia starts a game of all
// its questions.
QCoro::Task<> seedCore(HostCore& core, QString file);

// Prints the access codes as "kitchen code X", "music code X" and "table LABEL code X".
QCoro::Task<> printCodes(HostCore& core);

} // namespace ostrel
