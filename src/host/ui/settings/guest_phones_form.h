#pragma once

#include "host/ui/settings/settings_form.h"

#include <QStringList>
#include <QVariant>

namespace ostrel {

// The Guests' phones section's form: the pause of ordering, tips, the payment QR and the free
// things guests can ask for.
class GuestPhonesForm : public SettingsForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool paused READ paused WRITE setPaused NOTIFY changed)
    Q_PROPERTY(QString pauseMessage READ pauseMessage WRITE setPauseMessage NOTIFY changed)
    Q_PROPERTY(bool tips READ tips WRITE setTips NOTIFY changed)
    Q_PROPERTY(QString presets READ presets WRITE setPresets NOTIFY changed)
    Q_PROPERTY(QUrl qr READ qr NOTIFY changed)
    Q_PROPERTY(bool hasQr READ hasQr NOTIFY changed)
    Q_PROPERTY(QString qrNote READ qrNote WRITE setQrNote NOTIFY changed)
    Q_PROPERTY(QVariantList requests READ requests NOTIFY changed)

public:
    explicit GuestPhonesForm(QObject* parent = nullptr);
    GuestPhonesForm(HostProviders& host, QObject* parent);

    [[nodiscard]] bool paused() const { return m_paused; }
    void setPaused(bool paused);
    [[nodiscard]] QString pauseMessage() const { return m_pauseMessage; }
    void setPauseMessage(const QString& message);
    [[nodiscard]] bool tips() const { return m_tips; }
    void setTips(bool tips);
    [[nodiscard]] QString presets() const { return m_presets; }
    void setPresets(const QString& presets);
    [[nodiscard]] QUrl qr() const { return pictureUrl(m_qr); }
    [[nodiscard]] bool hasQr() const { return m_qr.has_value(); }
    [[nodiscard]] QString qrNote() const { return m_qrNote; }
    void setQrNote(const QString& note);
    // {code, label, selected} for every free request staff can offer, in offering order.
    [[nodiscard]] QVariantList requests() const;

    Q_INVOKABLE void toggleRequest(const QString& code);
    Q_INVOKABLE void chooseQr(QQuickItem* context, const QUrl& file);
    Q_INVOKABLE void removeQr();
    Q_INVOKABLE void save(QQuickItem* context);

    // The settings a save stores.
    [[nodiscard]] RestaurantSettings edited() const;
    QCoro::Task<> saveNow(QPointer<QQuickItem> context);

protected:
    void reset(const RestaurantSettings& settings) override;

private:
    QCoro::Task<> pickQr(QPointer<QQuickItem> context, QUrl file);
    // Sets a field while staff may change it.
    template <typename T>
    void change(T& field, const T& value);

    bool m_paused = false;
    QString m_pauseMessage;
    bool m_tips = false;
    QString m_presets;
    std::optional<QString> m_qr;
    QString m_qrNote;
    QStringList m_requests;
};

} // namespace ostrel
