// This computer's appearance and palette through its preferences.
#include "host/ui/system/this_device_model.h"

#include "app/root/device_preferences.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/theme.h"

namespace ostrel {

// Passes the card's reads and writes of appearance and palette through to the device preferences
// and keeps no copy. A setter hands over a name, and the preferences' changed signal is forwarded
// as the model's own, which makes QML read the getters again. The names to choose from come with
// appearances() and palettes(). The preferences are held by reference and must outlive the model.
ThisDeviceModel::ThisDeviceModel(QObject* parent) : ThisDeviceModel(DevicePreferences::instance(), parent) {}

ThisDeviceModel::ThisDeviceModel(DevicePreferences& preferences, QObject* parent)
    : QObject(parent), m_preferences(preferences)
{
    // Both properties share this one signal, so a new palette also makes QML read the appearance
    // again.
    connect(&preferences, &DevicePreferences::changed, this, &ThisDeviceModel::changed);
}

QString ThisDeviceModel::appearance() const
{
    return m_preferences.appearance();
}

QString ThisDeviceModel::palette() const
{
    return m_preferences.palette();
}

QVariantList ThisDeviceModel::appearances()
{
    struct Choice {
        AppearanceMode mode;
        const char* label;
        const char* icon;
    };
    // Same as the system: the desktop's own light or dark setting.
    static constexpr Choice kChoices[] = {{AppearanceMode::light, "Light", "light_mode"},
                                          {AppearanceMode::dark, "Dark", "dark_mode"},
                                          {AppearanceMode::system, "Same as the system", "brightness_auto"}};
    // The table holds plain literals because it is constexpr; hs() is applied to the labels on
    // each call. The property is CONSTANT, so QML bindings don't follow later changes of these
    // texts.
    QVariantList out;
    for (const Choice& choice : kChoices)
        out.append(QVariantMap{{QStringLiteral("name"), appearanceName(choice.mode)},
                               {QStringLiteral("label"), hs(QString::fromLatin1(choice.label))},
                               {QStringLiteral("icon"), QString::fromLatin1(choice.icon)}});
    return out;
}

QVariantList ThisDeviceModel::palettes()
{
    QVariantList out;
    // The order here is the order of the returned list, and a new AppPalette value is offered only
    // once it is added here.
    for (const AppPalette palette : {AppPalette::classic, AppPalette::green, AppPalette::sky, AppPalette::lavender, AppPalette::sand})
        out.append(QVariantMap{{QStringLiteral("name"), paletteName(palette)},
                               {QStringLiteral("label"), hs(appPaletteLabel(palette))},
                               {QStringLiteral("seed"), paletteSeed(palette)}});
    return out;
}

void ThisDeviceModel::setAppearance(const QString& name)
{
    m_preferences.setAppearance(name);
}

void ThisDeviceModel::setPalette(const QString& name)
{
    m_preferences.setPalette(name);
}

} // namespace ostrel
