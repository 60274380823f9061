// The libraries' licences and the registered credits, for the licences page.
#include "host/ui/system/license_list.h"

#include "app/credits.h"
#include "host/services/staff/error_log.h"

namespace ostrel {

namespace {

// Builds the rows of the licences page, each with a title and a text. The fixed table of libraries
// comes first, followed by the entries that the registered sources hand over one at a time through
// a callback. The list is built anew on each call and nothing is kept between calls.
struct Library {
    const char* name;
    const char* license;
};

constexpr Library kLibraries[] = {
    {"Qt", "GNU Lesser General Public License, version 3"},
    {"QCoro", "MIT License"},
    {"SQLite", "Public domain"},
    {"JSON for Modern C++ (nlohmann/json)", "MIT License"},
    {"libqrencode", "GNU Lesser General Public License, version 2.1"},
    {"wslay", "MIT License"},
    {"http-parser", "MIT License"},
    {"ICU", "Unicode License"},
    {"zlib", "zlib License"},
};

} // namespace

QVariantList LicenseList::entries()
{
    QVariantList out;
    for (const Library& library : kLibraries)
        out.append(QVariantMap{{QStringLiteral("title"), QString::fromUtf8(library.name)},
                               {QStringLiteral("text"), QString::fromUtf8(library.license)}});
    for (const LicenseSource& source : licenseSources()) {
        // Each source has its own try, so one that fails is logged and the next still runs. Rows
        // it added before failing stay in the list.
        try {
            source([&out](const LicenseEntry& entry) {
                out.append(QVariantMap{{QStringLiteral("title"), entry.packages.join(QStringLiteral(", "))},
                                       {QStringLiteral("text"), entry.text}});
            });
        } catch (const std::exception& error) {
            ErrorLog::report(QStringLiteral("Reading the credits failed: ") + QString::fromUtf8(error.what()));
        }
    }
    return out;
}

} // namespace ostrel
