// The credits for the icons and the sample photos on the licences page.
#include "app/credits.h"

#include <QFile>
#include <QRegularExpression>

#include <stdexcept>

namespace ostrel {
namespace {

// Collects the texts for the licences page through a list of source functions. Registering a
// source only stores it; its entries are made when a reader calls it with a yield function. The
// source added here gives the icon text below, then a Markdown file that plainCredits turns into
// plain text.
const char* const kIconsText =
    "Copyright 2019 Google LLC\n"
    "\n"
    "Licensed under the Apache License, Version 2.0 (the \"License\"); you may not use this file except in "
    "compliance with the License. You may obtain a copy of the License at "
    "http://www.apache.org/licenses/LICENSE-2.0. Unless required by applicable law or agreed to in writing, "
    "software distributed under the License is distributed on an \"AS IS\" BASIS, WITHOUT WARRANTIES OR "
    "CONDITIONS OF ANY KIND, either express or implied. See the License for the specific language governing "
    "permissions and limitations under the License.\n"
    "\n"
    "Ostrel uses these icons in its screens, and as drawn outlines in the pages guests' phones open "
    "(https://github.com/google/material-design-icons).";

std::vector<LicenseSource>& sources()
{
    // Built on the first call, so a source can be registered from any point of start-up, whatever
    // the order of static initialisation.
    static std::vector<LicenseSource> list;
    return list;
}

bool isSeparatorRow(const QStringList& cells)
{
    // For "| --- | :-: |" the cells "---" and ":-:" both match and the row is dropped. One empty
    // or worded cell makes it an ordinary row.
    static const QRegularExpression separator(QStringLiteral("^:?-+:?$"));
    for (const QString& cell : cells) {
        if (!separator.match(cell).hasMatch())
            return false;
    }
    return true;
}

} // namespace

void addLicenseSource(LicenseSource source)
{
    sources().push_back(std::move(source));
}

const std::vector<LicenseSource>& licenseSources()
{
    // This is the live list: adding a source while looping over it may reallocate it and
    // invalidate the loop's iterators.
    return sources();
}

void credits(const std::function<void(LicenseEntry)>& yield, const QString& asset)
{
    yield({{QStringLiteral("Material Icons")}, QString::fromLatin1(kIconsText)});
    QFile file(asset);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot read " + asset.toStdString() + ": " + file.errorString().toStdString());
    yield({{QStringLiteral("Sample menu photos")}, plainCredits(QString::fromUtf8(file.readAll()))});
}

void registerCredits()
{
    addLicenseSource([](const std::function<void(LicenseEntry)>& yield) { credits(yield); });
}

QString plainCredits(const QString& markdown)
{
    // The pair comes first, so that "\r\n" counts as one break and not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    static const QRegularExpression headingMarks(QStringLiteral("^#+\\s*"));
    // The address may hold no space or closing bracket, so a link with a title after its address
    // stays as written.
    static const QRegularExpression link(QStringLiteral("\\[([^\\]]*)\\]\\(([^\\s)]*)\\)"));
    static const QRegularExpression manyBreaks(QStringLiteral("\n{3,}"));

    QStringList out;
    for (const QString& raw : markdown.split(lineBreak)) {
        QString line = raw.trimmed();
        bool tableRow = false;
        if (line.startsWith(QStringLiteral("# ")))
            continue;
        if (line.startsWith(u'|')) {
            // The outer bars go before the split, or they would add empty cells at both ends: "|
            // Soup | Oak |" becomes "Soup, Oak".
            QString row = line.mid(1);
            if (row.endsWith(u'|'))
                row.chop(1);
            QStringList cells = row.split(u'|');
            for (QString& cell : cells)
                cell = cell.trimmed();
            if (isSeparatorRow(cells))
                continue;
            line = cells.join(QStringLiteral(", "));
            tableRow = true;
        } else {
            line.remove(headingMarks);
        }
        // Runs after the cells are joined, so links inside table rows are rewritten too.
        line.replace(link, QStringLiteral("\\1 (\\2)"));
        line.remove(QStringLiteral("**"));
        out.push_back(line);
        // The blank line makes each table row a paragraph of its own.
        if (tableRow)
            out.push_back(QString());
    }
    // Dropped lines and the blanks added after rows can leave long gaps, so three or more breaks
    // shrink to one blank line.
    return out.join(u'\n').replace(manyBreaks, QStringLiteral("\n\n")).trimmed();
}

} // namespace ostrel
