// Per-computer display preferences: the record, its JSON file and the notifier over it.
#include "app/device_config.h"

#include "core/enum_names.h"
#include "core/json.h"
#include "host/services/staff/error_log.h"
#include "platform/durable_files.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <filesystem>

namespace ostrel {
namespace {

// Keeps the display preferences as a JSON object and converts it to and from DeviceConfig.
// openDeviceConfigStore picks the store: the file, a fresh start after setting a bad file aside,
// or memory alone. load replaces missing or unusable values with defaults, while save writes the
// whole object before the values in memory change. The notifier saves through the store first and
// then updates its state.
constexpr EnumNames<AppearanceMode, 3> kAppearanceNames({"system", "light", "dark"});
// These names are what the file holds, so after renaming one, files with the old name load as the
// default.
constexpr EnumNames<AppPalette, 5> kPaletteNames({"classic", "green", "sky", "lavender", "sand"});

// Changing a key makes the saved setting read as absent, and the old key stays in the file,
// because save keeps keys it does not know.
const char* const kStaffLanguageKey = "staffLanguage";
const char* const kAppearanceKey = "appearance";
const char* const kPaletteKey = "palette";
const char* const kSidebarKey = "sidebarCollapsed";

QString textOr(const Json& values, const char* key)
{
    // A missing key and a value that is not a string both give an empty string, which load treats
    // as not set.
    const auto it = values.find(key);
    return it != values.end() && it->is_string() ? fromUtf8(it->get<std::string>()) : QString();
}

} // namespace

struct DeviceConfigStore::Values {
    // Starts as an empty object, so that a store without a file loads as all defaults.
    Json json = Json::object();
};

QString appearanceName(AppearanceMode mode)
{
    return kAppearanceNames.name(mode);
}

AppearanceMode appearanceFromName(const QString& name)
{
    return kAppearanceNames.fromName(name).value_or(AppearanceMode::system);
}

QString paletteName(AppPalette palette)
{
    return kPaletteNames.name(palette);
}

QString languageOfLocale(const QString& localeName)
{
    // The earliest separator wins: in "en_GB.UTF-8" the end moves from 11 to 9 at the hyphen, then
    // to 2 at the underscore, and the dot at 5 changes nothing, giving "en". A name with no
    // separator is kept whole.
    qsizetype end = localeName.size();
    for (const QChar cut : {u'-', u'_', u'.'}) {
        const qsizetype at = localeName.indexOf(cut);
        if (at >= 0)
            end = std::min(end, at);
    }
    return localeName.left(end).toLower();
}

QString systemLanguage()
{
    // Asked once per run, so a later change of the system language shows only after a restart.
    static const QString language = languageOfLocale(QLocale::system().name());
    return language;
}

DeviceConfigStore::DeviceConfigStore(std::optional<QString> file, std::shared_ptr<Values> values)
    : m_file(std::move(file)), m_values(std::move(values))
{
}

DeviceConfigStore DeviceConfigStore::open(const QString& file)
{
    auto values = std::make_shared<Values>();
    QFile stored(file);
    // A missing file is no error: it is the normal first start, and the store begins empty.
    if (stored.exists()) {
        if (!stored.open(QIODevice::ReadOnly))
            throw std::runtime_error("Cannot read " + utf8(file) + ": " + utf8(stored.errorString()));
        try {
            values->json = parseJson(stored.readAll().toStdString());
        } catch (const JsonFormatError& error) {
            throw JsonFormatError(utf8(file) + ": " + error.what());
        }
        // Valid JSON such as a list is refused here, since load and save look values up by key.
        if (!values->json.is_object())
            throw JsonFormatError(utf8(file) + ": not a JSON object");
    }
    return DeviceConfigStore(file, std::move(values));
}

DeviceConfigStore DeviceConfigStore::inMemory()
{
    // Without a file path, save skips the write and changes only the values in memory.
    return DeviceConfigStore(std::nullopt, std::make_shared<Values>());
}

DeviceConfig DeviceConfigStore::load() const
{
    const Json& values = m_values->json;
    DeviceConfig config;
    if (const QString language = textOr(values, kStaffLanguageKey); !language.isEmpty())
        config.staffLanguage = language;
    config.appearance = appearanceFromName(textOr(values, kAppearanceKey));
    config.palette = kPaletteNames.fromName(textOr(values, kPaletteKey)).value_or(AppPalette::classic);
    const auto sidebar = values.find(kSidebarKey);
    // The type is checked before get, which throws on a value that is not a boolean.
    config.sidebarCollapsed = sidebar != values.end() && sidebar->is_boolean() && sidebar->get<bool>();
    return config;
}

void DeviceConfigStore::save(const DeviceConfig& config)
{
    // Working on a copy keeps keys unknown to this code, and leaves the values in memory as they
    // were if the write throws.
    Json values = m_values->json;
    values[kStaffLanguageKey] = utf8(config.staffLanguage);
    values[kAppearanceKey] = utf8(appearanceName(config.appearance));
    values[kPaletteKey] = utf8(paletteName(config.palette));
    values[kSidebarKey] = config.sidebarCollapsed;
    if (m_file)
        writeReplacing(*m_file, QByteArray::fromStdString(dumpJson(values)));
    m_values->json = std::move(values);
}

DeviceConfigStore openDeviceConfigStore(const QString& dataFolder)
{
    const QString file = QDir(dataFolder).filePath(QString::fromLatin1(DeviceConfigStore::kFileName));
    try {
        return DeviceConfigStore::open(file);
    } catch (const std::exception& error) {
        ErrorLog::report(QString::fromUtf8(error.what()));
    }
    if (QFile::exists(file)) {
        std::error_code ignored;
        // A failed rename is ignored because the next open then meets the same file, fails again
        // and leads to the in-memory store. After a successful one, that open finds no file and
        // starts with defaults.
        std::filesystem::rename(fsPath(file), fsPath(file + QStringLiteral(".bad")), ignored);
    }
    try {
        return DeviceConfigStore::open(file);
    } catch (const std::exception& error) {
        ErrorLog::report(QString::fromUtf8(error.what()));
    }
    // The program still runs, but preferences changed in this state last only until it exits.
    return DeviceConfigStore::inMemory();
}

void DeviceConfigNotifier::set(const DeviceConfig& config)
{
    // Saved first: if the write throws, the state still matches what was last stored.
    m_store.save(config);
    m_state = config;
}

void DeviceConfigNotifier::setStaffLanguage(const QString& language)
{
    // The member pointer tells changeOne which field to change; the setters below differ only in
    // that pointer and the value.
    changeOne(&DeviceConfig::staffLanguage, language);
}

void DeviceConfigNotifier::setAppearance(AppearanceMode mode)
{
    changeOne(&DeviceConfig::appearance, mode);
}

void DeviceConfigNotifier::setPalette(AppPalette palette)
{
    changeOne(&DeviceConfig::palette, palette);
}

void DeviceConfigNotifier::setSidebarCollapsed(bool collapsed)
{
    changeOne(&DeviceConfig::sidebarCollapsed, collapsed);
}

} // namespace ostrel
