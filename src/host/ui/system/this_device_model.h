#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class DevicePreferences;

// The "This device" card: this computer's appearance and palette, stored in its preferences
// and applied at once.
class ThisDeviceModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString appearance READ appearance NOTIFY changed)
    Q_PROPERTY(QString palette READ palette NOTIFY changed)
    Q_PROPERTY(QVariantList appearances READ appearances CONSTANT)
    Q_PROPERTY(QVariantList palettes READ palettes CONSTANT)

public:
    explicit ThisDeviceModel(QObject* parent = nullptr);
    ThisDeviceModel(DevicePreferences& preferences, QObject* parent);

    [[nodiscard]] QString appearance() const;
    [[nodiscard]] QString palette() const;
    // Each: name, label, icon; in the order the card shows them.
    [[nodiscard]] static QVariantList appearances();
    // Each: name, label, seed colour.
    [[nodiscard]] static QVariantList palettes();

    Q_INVOKABLE void setAppearance(const QString& name);
    Q_INVOKABLE void setPalette(const QString& name);

Q_SIGNALS:
    void changed();

private:
    DevicePreferences& m_preferences;
};

} // namespace ostrel
