#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <initializer_list>
#include <span>

namespace ostrel {

// English staff text -> its text in one staff language.
using TextTable = QHash<QString, QString>;

// One row of a translation list as written in the sources.
struct TextPair {
    QStringView english;
    QStringView text;
};
using TextRows = std::span<const TextPair>;

// One table from lists taken in order: an English text listed again keeps its later text.
[[nodiscard]] TextTable buildTextTable(std::initializer_list<TextRows> lists);

} // namespace ostrel
