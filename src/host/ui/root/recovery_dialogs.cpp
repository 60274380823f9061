// The texts of the notice shown after a start that put data back.
#include "recovery_dialogs.h"

#include "host/texts/host_texts.h"
#include "host/ui/kit/labels.h"

#include <QStringList>

#include <algorithm>
#include <optional>
#include <utility>
#include <string_view>

namespace ostrel {
namespace {

// Turns the record of a recovery into the notices shown after a start. `recoveryDialogs` picks the
// notices that apply, and for salvaged data `salvageText` writes the body out of row counts and
// row names, with `staffTableName` giving the words for the tables. `noticeValues` then puts the
// finished notices into a form QML can read. Nothing is stored here: each function works only from
// its arguments.
[[nodiscard]] TextArgs countsOf(const TableSalvage& table)
{
    // The names must match the placeholders in the texts below; `fromBackup` fills {restored}.
    return {{QStringLiteral("kept"), table.kept},
            {QStringLiteral("restored"), table.fromBackup},
            {QStringLiteral("lost"), table.lost}};
}

// The staff's word for one of the program's tables; none for a table it does not know. The
// four tables of the takings have lines of their own.
[[nodiscard]] std::optional<QString> staffTableName(std::string_view table)
{
    // The tables of the takings are listed too, because `rowNames` needs words for their rows.
    const std::pair<std::string_view, QString> names[] = {
        {"settings", hs(QStringLiteral("Settings"))},
        {"orders", hs(QStringLiteral("Orders"))},
        {"order_lines", hs(QStringLiteral("Dishes ordered"))},
        {"payments", hs(QStringLiteral("Payments"))},
        {"visits", hs(QStringLiteral("Visits"))},
        {"categories", hs(QStringLiteral("Categories"))},
        {"items", hs(QStringLiteral("Dishes"))},
        {"modifier_groups", hs(QStringLiteral("Option groups"))},
        {"modifier_options", hs(QStringLiteral("Options"))},
        {"item_modifier_groups", hs(QStringLiteral("Option groups of dishes"))},
        {"floors", hs(QStringLiteral("Floors"))},
        {"dining_tables", hs(QStringLiteral("Tables"))},
        {"floor_zones", hs(QStringLiteral("Areas, walls and labels"))},
        {"service_requests", hs(QStringLiteral("Requests"))},
        {"staff", hs(QStringLiteral("Staff"))},
        {"audit_log", hs(QStringLiteral("Activity"))},
        {"chat_messages", hs(QStringLiteral("Messages"))},
        {"gifts", hs(QStringLiteral("Gifts"))},
        {"shifts", hs(QStringLiteral("Shifts"))},
    };
    // The match is exact, including case.
    const auto found = std::find_if(std::begin(names), std::end(names), [&](const auto& name) { return name.first == table; });
    if (found == std::end(names))
        return std::nullopt;
    return found->second;
}

// The rows that did not read, each by its table and key: those `of` gives of every table.
[[nodiscard]] QString rowNames(const std::vector<TableSalvage>& tables, const std::vector<std::string> TableSalvage::*of)
{
    QStringList names;
    for (const TableSalvage& table : tables) {
        // A table without a word for the staff goes by its own name, so its rows are still
        // reported.
        const QString name = staffTableName(table.table).value_or(QString::fromStdString(table.table));
        // `of` picks which list of keys is read, `takenBack` or `setAside`. Key 12 of `orders`
        // becomes: Orders “12”.
        for (const std::string& key : table.*of)
            names.append(hs(QStringLiteral("{table} “{key}”"), {{QStringLiteral("table"), name}, {QStringLiteral("key"), QString::fromStdString(key)}}));
    }
    // With no such rows the result is empty, which `salvageText` takes as the sign to leave the
    // paragraph out.
    return names.join(QStringLiteral(", "));
}

// A table is named when it lost rows, took rows from the backup or holds fewer than it.
[[nodiscard]] bool changed(const TableSalvage& table)
{
    // The last test finds rows missing without being counted as lost: with 8 kept, none restored
    // and 10 in the backup, 8 < 10 names the table although `lost` is 0.
    return table.lost > 0 || table.fromBackup > 0 || table.kept + table.fromBackup < table.inBackup;
}

// Where each table's rows came from: the tables that hold the takings by name, then every
// other table whose rows changed.
QString salvageText(const Recovery& note)
{
    // The caller must have checked that `salvaged` is set.
    const std::vector<TableSalvage>& tables = *note.salvaged;
    const auto counts = [&](std::string_view name) {
        const auto found = std::find_if(tables.begin(), tables.end(), [&](const TableSalvage& t) { return t.table == name; });
        // A table that is not in the list gets an entry with nothing but its name, so its line in
        // the text can still be written.
        return countsOf(found == tables.end() ? TableSalvage{std::string(name)} : *found);
    };
    QStringList lines{
        hs(QStringLiteral("The data on this computer was damaged, probably by a power cut. Ostrel kept everything that "
                          "could still be read and started with it. The damaged data is kept in the backups folder.")),
    };
    // `savedAt` may be unset even for salvaged data; then no backup is mentioned.
    if (note.savedAt) {
        lines.append(hs(QStringLiteral("The backup used is from {time}."),
                        {{QStringLiteral("time"), note.savedAt->toLocalTime().toString(QString::fromLatin1(kDateTimeFormat))}}));
    }
    // The empty string becomes a blank line when the lines are joined. The four lines after it
    // appear even when their tables did not change, so the staff can see how the takings fared.
    lines += {
        QString(),
        hs(QStringLiteral("Orders: {kept} from the damaged data, {restored} from the backup, {lost} lost"), counts("orders")),
        hs(QStringLiteral("Dishes ordered: {kept} from the damaged data, {restored} from the backup, {lost} lost"),
           counts("order_lines")),
        hs(QStringLiteral("Payments: {kept} from the damaged data, {restored} from the backup, {lost} lost"), counts("payments")),
        hs(QStringLiteral("Visits: {kept} from the damaged data, {restored} from the backup, {lost} lost"), counts("visits")),
    };
    for (const TableSalvage& table : tables) {
        // The key tables are skipped so that the takings are not listed a second time.
        if (!changed(table)
            || std::find(std::begin(kSalvageKeyTables), std::end(kSalvageKeyTables), std::string_view(table.table))
                   != std::end(kSalvageKeyTables))
            continue;
        const std::optional<QString> name = staffTableName(table.table);
        TextArgs args = countsOf(table);
        // Added to the counts because both texts below name the table.
        args.emplace_back(QStringLiteral("table"), name.value_or(QString::fromStdString(table.table)));
        // A table without a word for the staff gets a sentence that quotes its raw name and calls
        // its rows records.
        lines.append(name ? hs(QStringLiteral("{table}: {kept} from the damaged data, {restored} from the backup, {lost} lost"), args)
                          : hs(QStringLiteral("Records of “{table}”: {kept} from the damaged data, {restored} from the backup, "
                                              "{lost} lost"),
                               args));
    }
    // Rows named here were replaced by the backup's version, while those in the next paragraph
    // were put aside for someone to check. Either paragraph is left out, blank line included, when
    // it has no rows.
    if (const QString back = rowNames(tables, &TableSalvage::takenBack); !back.isEmpty())
        lines += {QString(), hs(QStringLiteral("Taken back from a backup because they could not be read: {rows}"), {{QStringLiteral("rows"), back}})};
    if (const QString aside = rowNames(tables, &TableSalvage::setAside); !aside.isEmpty())
        lines += {QString(), hs(QStringLiteral("Set aside because they could not be read, for you to check: {rows}"), {{QStringLiteral("rows"), aside}})};
    return lines.join(u'\n');
}

} // namespace

// The notices come in a fixed order: the failed restore, the unread recent changes, then the state
// of the data. The first two do not exclude the others, so up to three can be returned; with
// nothing to report the list is empty.
std::vector<NoticeDialog> recoveryDialogs(const std::optional<Recovery>& note, bool restoreFailed)
{
    std::vector<NoticeDialog> dialogs;
    // This does not depend on `note`, so it is shown even when there is no recovery record.
    if (restoreFailed) {
        dialogs.push_back({hs(QStringLiteral("Backup not put back")),
                           hs(QStringLiteral("The backup you chose could not be put back: it was missing or damaged. "
                                             "Your data is as it was."))});
    }
    // Tested before the return below, so that missing changes are reported even when the data was
    // repaired or intact.
    if (note && note->droppedFrames > 0) {
        dialogs.push_back({hs(QStringLiteral("Recent changes could not be read")),
                           hs(QStringLiteral("Ostrel stopped without closing properly, and {frames} pages of its most recent "
                                             "changes could not be read back, so the last orders or payments may be missing. "
                                             "A copy is kept in the backups folder."),
                              {{QStringLiteral("frames"), note->droppedFrames}})});
    }
    // Repaired or intact data needs no notice about damage, so whatever was collected so far is
    // the whole result.
    if (!note || note->repaired || note->intact)
        return dialogs;
    // Salvaged data mixes rows from the damaged file and the backup, so the texts below, which
    // speak of one whole backup or an empty start, would not fit it.
    if (note->salvaged) {
        dialogs.push_back({hs(QStringLiteral("The data was damaged")), salvageText(*note)});
        return dialogs;
    }
    NoticeDialog recovered;
    recovered.title = note->savedAt ? hs(QStringLiteral("Data put back from a backup")) : hs(QStringLiteral("The data was damaged"));
    // The error is tested first. Without one, `savedAt` decides: unset means that the program
    // started empty, set means that the backup of that time is in use.
    if (note->error) {
        recovered.body = hs(QStringLiteral("The data on this computer is damaged, probably by a power cut, and Ostrel could "
                                           "not put back a backup. Write to {email} for help."));
    } else if (!note->savedAt) {
        recovered.body = hs(QStringLiteral("The data on this computer was damaged, probably by a power cut, and there was no "
                                           "backup to put back, so Ostrel started empty. The damaged data is kept in the "
                                           "backups folder. Write to {email} for help."));
    } else {
        // The time tells the staff from which moment on they have to enter orders and payments
        // again. It is turned into local time first.
        recovered.body = hs(QStringLiteral("The data on this computer was damaged, probably by a power cut. Ostrel put back "
                                           "the backup from {time}. Orders, payments and changes made after that are "
                                           "missing. The damaged data is kept in the backups folder."),
                            {{QStringLiteral("time"), note->savedAt->toLocalTime().toString(QString::fromLatin1(kDateTimeFormat))}});
    }
    dialogs.push_back(recovered);
    return dialogs;
}

// Keeps the order of the notices. QML reads the fields by the keys `title` and `body`, so renaming
// one here means changing it there too.
QVariantList noticeValues(const std::vector<NoticeDialog>& dialogs)
{
    QVariantList values;
    for (const NoticeDialog& dialog : dialogs)
        values.append(QVariantMap{{QStringLiteral("title"), dialog.title}, {QStringLiteral("body"), dialog.body}});
    return values;
}

} // namespace ostrel
