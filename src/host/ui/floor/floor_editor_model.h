#pragma once

#include "host/ui/floor/floor_editor.h"
#include "host/ui/root/live_store.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace ostrel {

class HostProviders;

// The floor editor screen's model: loads a floor, offers every edit of the editor state to the
// page, runs the floor commands and the save through the host's services as the signed-in
// member, and asks before changes are thrown away. `closed` tells whoever opened it to go.
class FloorEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The page, over whose window the dialogs open.
    Q_PROPERTY(QQuickItem* screen READ screen WRITE setScreen NOTIFY screenChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool dirty READ dirty NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool snap READ snap WRITE setSnap NOTIFY changed)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY changed)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY changed)
    Q_PROPERTY(int generation READ generation NOTIFY changed)
    Q_PROPERTY(QVariantList floors READ floors NOTIFY changed)
    Q_PROPERTY(int floorIndex READ floorIndex NOTIFY changed)
    Q_PROPERTY(QVariant layout READ layout NOTIFY changed)
    Q_PROPERTY(QVariantList unplacedTables READ unplacedTables NOTIFY changed)
    Q_PROPERTY(QVariantList placedTables READ placedTables NOTIFY changed)
    Q_PROPERTY(QVariantList zoneRows READ zoneRows NOTIFY changed)
    // "table", "zone" or empty, with the table's id or the zone's index.
    Q_PROPERTY(QString selectedKind READ selectedKind NOTIFY changed)
    Q_PROPERTY(qint64 selectedNumber READ selectedNumber NOTIFY changed)
    // The selected table or zone as the page shows it; empty without one.
    Q_PROPERTY(QVariantMap selectedTable READ selectedTable NOTIFY changed)
    Q_PROPERTY(QVariantMap selectedZone READ selectedZone NOTIFY changed)
    Q_PROPERTY(double zoom READ zoom NOTIFY viewChanged)
    Q_PROPERTY(QPointF pan READ pan NOTIFY viewChanged)
    Q_PROPERTY(double scale READ scale WRITE setScale NOTIFY scaleChanged)

public:
    explicit FloorEditorModel(QObject* parent = nullptr);
    FloorEditorModel(HostProviders& host, QObject* parent);

    [[nodiscard]] QQuickItem* screen() const { return m_screen; }
    void setScreen(QQuickItem* screen);
    [[nodiscard]] bool loaded() const { return m_editor->loaded(); }
    [[nodiscard]] bool dirty() const { return m_editor->dirty(); }
    [[nodiscard]] bool saving() const { return m_editor->saving; }
    [[nodiscard]] bool snap() const { return m_editor->snap; }
    void setSnap(bool on);
    [[nodiscard]] bool canUndo() const { return m_editor->undo.canUndo(); }
    [[nodiscard]] bool canRedo() const { return m_editor->undo.canRedo(); }
    [[nodiscard]] int generation() const { return m_editor->generation; }
    [[nodiscard]] QVariantList floors() const;
    [[nodiscard]] int floorIndex() const;
    [[nodiscard]] QVariant layout() const;
    [[nodiscard]] QVariantList unplacedTables() const { return tableRows(true); }
    [[nodiscard]] QVariantList placedTables() const { return tableRows(false); }
    [[nodiscard]] QVariantList zoneRows() const;
    [[nodiscard]] QString selectedKind() const;
    [[nodiscard]] qint64 selectedNumber() const { return m_editor->selection ? m_editor->selection->number : 0; }
    [[nodiscard]] QVariantMap selectedTable() const;
    [[nodiscard]] QVariantMap selectedZone() const;
    [[nodiscard]] double zoom() const { return m_editor->zoom; }
    [[nodiscard]] QPointF pan() const { return m_editor->pan; }
    // The floor view's size, whenever it is laid out.
    Q_INVOKABLE void setViewSize(double width, double height);
    [[nodiscard]] double scale() const { return m_editor->scale; }
    void setScale(double scale);

    [[nodiscard]] const FloorEditor& editor() const { return *m_editor; }

    // Reads the floors and shows the given floor, else the current one while it exists, else the first.
    QCoro::Task<> load(std::optional<std::int64_t> floorId = std::nullopt);
    QCoro::Task<> save();
    // Whether the changes, if any, may be thrown away.
    QCoro::Task<bool> mayLeaveFloor();

    Q_INVOKABLE void start();
    Q_INVOKABLE void saveNow();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void switchFloor(qint64 floorId);
    Q_INVOKABLE void addFloor();
    Q_INVOKABLE void renameFloor();
    Q_INVOKABLE void deleteFloor();
    Q_INVOKABLE void moveToFloor();

    Q_INVOKABLE void addTable();
    Q_INVOKABLE void addZone(const QString& kind);
    Q_INVOKABLE void deleteSelected();
    Q_INVOKABLE void nudge(int dx, int dy);
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();
    // kind "table" or "zone"; any other kind clears the selection.
    Q_INVOKABLE void pick(const QString& kind, qint64 number);
    Q_INVOKABLE void arrange();

    Q_INVOKABLE void setTableName(qint64 tableId, const QString& text);
    Q_INVOKABLE void stepTableSeats(qint64 tableId, int by);
    Q_INVOKABLE void stepTableSize(qint64 tableId, int byWidth, int byHeight);
    Q_INVOKABLE void setTableShape(qint64 tableId, int choice);
    Q_INVOKABLE void rotateTable(qint64 tableId);
    Q_INVOKABLE void setZoneKind(int index, const QString& kind);
    Q_INVOKABLE void setZoneText(int index, const QString& text);
    Q_INVOKABLE void stepZoneSize(int index, int byWidth, int byHeight);

    // A press on the drawn map at that pixel: {kind, number, handle}, or empty on bare floor.
    Q_INVOKABLE [[nodiscard]] QVariantMap hitAt(double x, double y) const;
    Q_INVOKABLE void dragStart(const QString& kind, qint64 number);
    Q_INVOKABLE void dragUpdate(double dx, double dy, bool resize);
    Q_INVOKABLE void dragEnd();
    // A table from the list let go over the map at that pixel.
    Q_INVOKABLE void dropTable(qint64 tableId, double x, double y);
    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomOut();
    Q_INVOKABLE void fit();
    Q_INVOKABLE void wheel(double angleY, double x, double y);
    Q_INVOKABLE void panBy(double dx, double dy);
    // A key on the page; true when the editor used it.
    Q_INVOKABLE bool key(int code, int modifiers, bool repeat, bool inTextField);

Q_SIGNALS:
    void screenChanged();
    void changed();
    void viewChanged();
    void scaleChanged();
    // The page should take the keyboard focus from any text field.
    void focusAsked();
    void closed();

private:
    [[nodiscard]] QVariantList tableRows(bool unplaced) const;
    void edited();
    void pickSelection(std::optional<FloorSelection> selection);
    QCoro::Task<> deleteAsked();
    QCoro::Task<> closeAsked();
    QCoro::Task<> switchAsked(std::int64_t floorId);
    QCoro::Task<> addFloorAsked();
    QCoro::Task<> renameFloorAsked();
    QCoro::Task<> deleteFloorAsked();
    QCoro::Task<> moveAsked();
    QCoro::Task<> runSave();
    [[nodiscard]] std::optional<RestaurantFloor> currentFloor() const;

    HostProviders& m_host;
    StoreUse m_overviewUse;
    std::shared_ptr<FloorEditor> m_editor = std::make_shared<FloorEditor>();
    QPointer<QQuickItem> m_screen;
    bool m_started = false;
};

} // namespace ostrel
