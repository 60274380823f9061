#pragma once

#include "core/models/menu_snapshot.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace ostrel {

class HostProviders;

// A flash sale about to start: dishes, how much off, for how long, and whether phones announce it.
class FlashSaleModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by showFlashSale")
    Q_PROPERTY(QVariant menu READ menu CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QVariantList items READ items WRITE setItems NOTIFY changed)
    // One of the presets, or 0 for "Other %".
    Q_PROPERTY(int preset READ preset WRITE setPreset NOTIFY changed)
    Q_PROPERTY(QString other READ other WRITE setOther NOTIFY changed)
    Q_PROPERTY(int minutes READ minutes WRITE setMinutes NOTIFY changed)
    Q_PROPERTY(bool announce READ announce WRITE setAnnounce NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString problem READ problem NOTIFY changed)

public:
    static constexpr int kDefaultPreset = 20;
    static constexpr int kDefaultMinutes = 60;

    FlashSaleModel(HostProviders& host, std::shared_ptr<const MenuSnapshot> menu, QObject* parent = nullptr);

    [[nodiscard]] QVariant menu() const { return QVariant::fromValue(m_menu); }
    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString& name);
    [[nodiscard]] QVariantList items() const;
    void setItems(const QVariantList& ids);
    [[nodiscard]] int preset() const { return m_preset; }
    void setPreset(int preset);
    [[nodiscard]] QString other() const { return m_other; }
    void setOther(const QString& text);
    [[nodiscard]] int minutes() const { return m_minutes; }
    void setMinutes(int minutes);
    [[nodiscard]] bool announce() const { return m_announce; }
    void setAnnounce(bool on);
    [[nodiscard]] bool busy() const { return m_busy; }
    // In English, as a refusal carries it; empty when the sale can start.
    [[nodiscard]] QString problem() const;
    [[nodiscard]] int percent() const;
    // The typed name under the default language, else the guests' word in every menu language.
    [[nodiscard]] LText saleName() const;

    Q_INVOKABLE void start(QQuickItem* context);
    QCoro::Task<> store();

Q_SIGNALS:
    void changed();
    void done();

private:
    HostProviders& m_host;
    std::shared_ptr<const MenuSnapshot> m_menu;
    QString m_name;
    std::vector<std::int64_t> m_items;
    int m_preset = kDefaultPreset;
    QString m_other;
    int m_minutes = kDefaultMinutes;
    bool m_announce = true;
    bool m_busy = false;
};

// The flash sale dialog over the window of `context`; completes when it has closed.
QCoro::Task<> showFlashSale(QPointer<QQuickItem> context, HostProviders& host, std::shared_ptr<const MenuSnapshot> menu);

} // namespace ostrel
