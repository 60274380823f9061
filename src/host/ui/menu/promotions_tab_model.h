#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class HostProviders;

// The Promotions tab over the stored promotions, the live menu and the 30-second clock: the
// cards in status order and the actions that open the editor and the flash sale dialog. While
// `held` (the pointer rests on the list) the cards keep their places, so a second click lands on
// the promotion the first one was meant for; they take their status order once released.
class PromotionsTabModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    Q_PROPERTY(bool held READ held WRITE setHeld NOTIFY heldChanged)

public:
    explicit PromotionsTabModel(QObject* parent = nullptr);
    PromotionsTabModel(HostProviders& host, QObject* parent);

    [[nodiscard]] QVariantList cards() const { return m_cards; }
    [[nodiscard]] bool held() const { return m_held; }
    void setHeld(bool held);

    Q_INVOKABLE void setEnabled(QQuickItem* context, const QString& id, bool enabled);
    // An empty id opens a new promotion.
    Q_INVOKABLE void edit(QQuickItem* context, const QString& id);
    Q_INVOKABLE void flashSale(QQuickItem* context);

Q_SIGNALS:
    void changed();
    void heldChanged();

private:
    void rebuild();

    HostProviders& m_host;
    QVariantList m_cards;
    bool m_held = false;
};

} // namespace ostrel
