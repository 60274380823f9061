/*
 * Maps a staff language code to its translations and its Qt locale, and lists the codes on offer;
 * the foreign ones come from foreignTable(), so a language added there is listed and found here
 * without a change.
 */
#include "host/texts/staff_languages.h"

#include "host/texts/tables/foreign_texts.h"
#include "host/texts/tables/mongolian_texts.h"

namespace ostrel {

namespace {

const QString kEnglish = QStringLiteral("en");
const QString kMongolian = QStringLiteral("mn");

} // namespace

const QStringList& StaffLanguages::all()
{
    static const QStringList codes = [] {
        QStringList list{kEnglish, kMongolian};
        for (const auto& foreign : foreignTable())
            list << foreign.code;
        return list;
    }();
    return codes;
}

bool StaffLanguages::supports(const QString& code)
{
    return all().contains(code);
}

const TextTable* staffTexts(const QString& code)
{
    if (code == kMongolian)
        return &mongolianTable();
    for (const auto& foreign : foreignTable()) {
        if (foreign.code == code)
            return &foreign.texts;
    }
    // English ends here too: all() lists it, yet it has no table, so callers must expect null, as
    // hs does by showing the key.
    return nullptr;
}

QLocale staffLocale(const QString& code)
{
    return QLocale(QLocale::codeToLanguage(code));
}

} // namespace ostrel
