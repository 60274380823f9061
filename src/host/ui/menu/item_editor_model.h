/*
 * Holds the editable state of one dish between opening the dialog and saving it. The constructor
 * copies the dish into separate fields, QML changes those through setters and toggles, and
 * `edited()` puts them back over the opened dish. `save()` checks `valid()` first, then runs
 * `store()` under the busy state, which writes the result and emits `done()`. Lists, labels and
 * the money format come from the menu snapshot given at opening, so later menu changes don't
 * appear in the form. Photo, picker, save and delete work runs in coroutines that check the model
 * still exists after waiting.
 */
#pragma once

#include "core/models/menu_snapshot.h"
#include "host/ui/kit/busy_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace ostrel {

class HostProviders;

// A dish being made or changed. Nothing is stored before "Save" but a chosen photo, which goes
// to the photo store at once; the dish refers to it only once saved.
class ItemEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by showItemEditor")
    Q_PROPERTY(bool isNew READ isNew CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QStringList languages READ languages CONSTANT)
    Q_PROPERTY(QVariantList categories READ categories CONSTANT)
    Q_PROPERTY(QString currencySymbol READ currencySymbol CONSTANT)
    Q_PROPERTY(QString allowedCharacters READ allowedCharacters CONSTANT)
    Q_PROPERTY(QUrl photo READ photo NOTIFY changed)
    Q_PROPERTY(qint64 categoryId READ categoryId WRITE setCategoryId NOTIFY changed)
    // The chosen category's place in `categories`, -1 when it is not there.
    Q_PROPERTY(int categoryIndex READ categoryIndex NOTIFY changed)
    Q_PROPERTY(QString price READ price WRITE setPrice NOTIFY changed)
    Q_PROPERTY(QString priceError READ priceError NOTIFY changed)
    Q_PROPERTY(QVariantMap name READ name NOTIFY changed)
    Q_PROPERTY(QVariantMap description READ description NOTIFY changed)
    Q_PROPERTY(bool visible READ visible WRITE setVisible NOTIFY changed)
    Q_PROPERTY(int today READ today WRITE setToday NOTIFY changed)
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
    Q_PROPERTY(QVariantList tags READ tags NOTIFY changed)
    Q_PROPERTY(int spice READ spice WRITE setSpice NOTIFY changed)
    Q_PROPERTY(QVariantList spiceLevels READ spiceLevels CONSTANT)
    Q_PROPERTY(QVariantList allergens READ allergens NOTIFY changed)
    Q_PROPERTY(bool allergensChecked READ allergensChecked WRITE setAllergensChecked NOTIFY changed)
    Q_PROPERTY(QString prep READ prep WRITE setPrep NOTIFY changed)
    Q_PROPERTY(QString calories READ calories WRITE setCalories NOTIFY changed)
    Q_PROPERTY(QString stock READ stock WRITE setStock NOTIFY changed)
    Q_PROPERTY(QVariantList days READ days NOTIFY changed)
    Q_PROPERTY(QVariantList pairs READ pairs NOTIFY changed)
    Q_PROPERTY(int badge READ badge NOTIFY changed)
    Q_PROPERTY(BusyState* busy READ busy CONSTANT)

public:
    // `menu` must not be null: it is read during construction and by most getters.
    ItemEditorModel(HostProviders& host, std::shared_ptr<const MenuSnapshot> menu, MenuItem dish,
                    QObject* parent = nullptr);

    // Id 0 is the only sign of a new dish; the title, the pair picker and `store()` all branch on
    // it.
    [[nodiscard]] bool isNew() const { return m_dish.id == 0; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QStringList languages() const;
    [[nodiscard]] QVariantList categories() const;
    [[nodiscard]] QString currencySymbol() const { return m_menu->settings.money().symbol; }
    [[nodiscard]] QString allowedCharacters() const { return m_menu->settings.money().allowedCharacters(); }
    [[nodiscard]] QUrl photo() const;
    [[nodiscard]] bool hasPhoto() const { return m_imageId.has_value(); }
    [[nodiscard]] qint64 categoryId() const { return m_categoryId; }
    void setCategoryId(qint64 id);
    [[nodiscard]] int categoryIndex() const;
    [[nodiscard]] QString price() const { return m_price; }
    void setPrice(const QString& price);
    // A message for the price field, or empty when the price is fine.
    [[nodiscard]] QString priceError() const;
    [[nodiscard]] QVariantMap name() const;
    [[nodiscard]] QVariantMap description() const;
    [[nodiscard]] bool visible() const { return m_visible; }
    void setVisible(bool visible);
    // The `DishToday` value as a number, for QML.
    [[nodiscard]] int today() const { return int(m_today); }
    void setToday(int state);
    [[nodiscard]] QVariantList groups() const;
    [[nodiscard]] QVariantList tags() const;
    [[nodiscard]] int spice() const { return m_spice; }
    [[nodiscard]] QVariantList spiceLevels() const;
    void setSpice(int level);
    [[nodiscard]] QVariantList allergens() const;
    [[nodiscard]] bool allergensChecked() const { return m_allergensChecked; }
    void setAllergensChecked(bool checked);
    [[nodiscard]] QString prep() const { return m_prep; }
    void setPrep(const QString& text);
    [[nodiscard]] QString calories() const { return m_calories; }
    void setCalories(const QString& text);
    [[nodiscard]] QString stock() const { return m_stock; }
    void setStock(const QString& text);
    // Weekday numbers in the order they were picked, not sorted.
    [[nodiscard]] QVariantList days() const;
    [[nodiscard]] QVariantList pairs() const;
    // Chosen option groups, tags and allergens, and 1 for a spice level.
    [[nodiscard]] int badge() const;
    // Points to a member, so it is valid only as long as the model.
    [[nodiscard]] BusyState* busy() { return &m_busy; }

    Q_INVOKABLE void setName(const QVariantMap& name);
    Q_INVOKABLE void setDescription(const QVariantMap& description);
    // The toggles set a state rather than flip it: passing the same `chosen` twice leaves one
    // entry or none.
    Q_INVOKABLE void toggleGroup(qint64 id, bool chosen);
    Q_INVOKABLE void toggleTag(const QString& code, bool chosen);
    Q_INVOKABLE void toggleAllergen(const QString& code, bool chosen);
    Q_INVOKABLE void toggleDay(int weekday, bool chosen);
    Q_INVOKABLE void removePair(qint64 id);
    Q_INVOKABLE void pickPairs(QQuickItem* context);
    // Stores the picture file in the photo store, through the busy state.
    Q_INVOKABLE void choosePhoto(const QUrl& file);
    Q_INVOKABLE void removePhoto();
    // An invalid name or price asks for the first tab instead.
    Q_INVOKABLE void save();
    Q_INVOKABLE void remove(QQuickItem* context);

    QCoro::Task<> storePhoto(QString path);
    // Does not check `valid()` itself; `save()` does so before calling it.
    QCoro::Task<> store();
    // Needs a name that is not empty and a price that parses; the other fields don't block a save.
    [[nodiscard]] bool valid() const;
    // The dish as "Save" stores it, with the latest stored one of the same id.
    [[nodiscard]] MenuItem edited(const std::optional<MenuItem>& fresh, const QString& today) const;

Q_SIGNALS:
    // The one notify signal of all properties that can change, so any edit makes QML read each of
    // them again. A setter that forgets it leaves the form showing old values.
    void changed();
    // Sent by `save()` in place of storing, when `valid()` fails.
    void basicsAsked();
    // Sent after a save or a deletion has succeeded, not when either fails.
    void done();

private:
    // Takes a `QPointer`, since the item may be destroyed while the question is open.
    QCoro::Task<> askDelete(QPointer<QQuickItem> context);
    QCoro::Task<> choosePairs(QPointer<QQuickItem> context);

    // A reference, so the host must outlive the model and its running tasks.
    HostProviders& m_host;
    // Declared before the members below because their initial values are worked out from it; keep
    // it and `m_dish` first.
    std::shared_ptr<const MenuSnapshot> m_menu;
    // The dish as opened, left unchanged by edits. It is the base for `edited()` and supplies the
    // id and the opening stock in `store()`.
    MenuItem m_dish;
    // The today state at opening, kept so `store()` can tell whether the choice was changed here.
    // Must stay above `m_today`, which starts from it.
    DishToday m_openedToday;
    // Empty for a dish without a photo; set only once a chosen file has been stored.
    std::optional<QString> m_imageId;
    std::int64_t m_categoryId;
    QString m_price;
    LText m_name;
    LText m_description;
    bool m_visible;
    DishToday m_today;
    // In the order chosen, which is also the order saved.
    std::vector<std::int64_t> m_groupIds;
    // May hold codes outside the fixed list; they are dropped when `edited()` builds the dish.
    QStringList m_tags;
    int m_spice;
    QStringList m_allergens;
    bool m_allergensChecked;
    // This and the next two hold typed text, where blank stands for no value and "0" for zero.
    QString m_prep;
    QString m_calories;
    QString m_stock;
    std::vector<int> m_days;
    // Can include dishes the menu no longer has.
    std::vector<std::int64_t> m_pairs;
    // Shared by saving and storing a photo, so QML can watch one object for both.
    BusyState m_busy;
};

// The dish editor over the window of `context`; completes when it has closed.
QCoro::Task<> showItemEditor(QPointer<QQuickItem> context, HostProviders& host,
                             std::shared_ptr<const MenuSnapshot> menu, MenuItem dish);

} // namespace ostrel
