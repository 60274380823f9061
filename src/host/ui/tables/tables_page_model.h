#pragma once

#include "host/ui/kit/keyed_rows.h"
#include "host/ui/kit/request_actions.h"
#include "host/ui/root/live_store.h"
#include "host/ui/tables/table_rows.h"

#include <QColor>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace ostrel {

class FloorLayoutStore;
class HostProviders;

// What the tables page shows: every table in its tone on the map or the grid, the tables and
// requests that need staff, and the page's own choices (view, panel, floor).
class TablesPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // While the page is hidden (under a table's detail) its lists wait; shown again, they are
    // brought up to date at once.
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(bool showMap READ showMap WRITE setShowMap NOTIFY viewChanged)
    // Null until staff open or close the panel; the width decides meanwhile.
    Q_PROPERTY(QVariant panelOpen READ panelOpen NOTIFY viewChanged)
    Q_PROPERTY(double bodyWidth READ bodyWidth WRITE setBodyWidth NOTIFY viewChanged)
    Q_PROPERTY(bool panelShown READ panelShown NOTIFY viewChanged)
    Q_PROPERTY(int panelWidth READ panelWidth NOTIFY viewChanged)
    Q_PROPERTY(QVariant chosenFloorId READ chosenFloorId WRITE setChosenFloorId NOTIFY viewChanged)
    Q_PROPERTY(QVariantList floors READ floors NOTIFY floorsChanged)
    Q_PROPERTY(int floorIndex READ floorIndex NOTIFY floorsChanged)
    Q_PROPERTY(QVariant layout READ layout NOTIFY layoutChanged)
    Q_PROPERTY(QVariantMap tableLooks READ tableLooks NOTIFY looksChanged)
    Q_PROPERTY(TableRowList* tiles READ tiles CONSTANT)
    Q_PROPERTY(TableRowList* waiting READ waiting CONSTANT)
    Q_PROPERTY(QVariantList requests READ requests NOTIFY requestsChanged)
    // The same requests as rows that change one at a time.
    Q_PROPERTY(ostrel::KeyedRows* requestRows READ requestRows CONSTANT)
    Q_PROPERTY(int attentionCount READ attentionCount NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString movedNotice READ movedNotice NOTIFY changed)
    Q_PROPERTY(bool canManage READ canManage NOTIFY changed)
    Q_PROPERTY(ostrel::RequestActions* requestActions READ requestActions NOTIFY requestActionsChanged)

public:
    explicit TablesPageModel(QObject* parent = nullptr);
    TablesPageModel(HostProviders& host, QObject* parent);
    ~TablesPageModel() override;

    [[nodiscard]] bool shown() const { return m_shown; }
    void setShown(bool shown);
    [[nodiscard]] bool showMap() const { return m_showMap; }
    void setShowMap(bool map);
    [[nodiscard]] QVariant panelOpen() const;
    [[nodiscard]] double bodyWidth() const { return m_bodyWidth; }
    void setBodyWidth(double width);
    [[nodiscard]] PanelLayout panel() const { return panelLayout(m_bodyWidth, m_panelOpen); }
    [[nodiscard]] bool panelShown() const { return panel().open; }
    [[nodiscard]] int panelWidth() const { return panel().width; }
    [[nodiscard]] QVariant chosenFloorId() const;
    void setChosenFloorId(const QVariant& id);

    [[nodiscard]] QVariantList floors() const { return m_floors; }
    [[nodiscard]] int floorIndex() const { return m_floorIndex; }
    [[nodiscard]] QVariant layout() const;
    [[nodiscard]] QVariantMap tableLooks() const { return m_looks; }
    [[nodiscard]] TableRowList* tiles() const { return m_tiles; }
    [[nodiscard]] TableRowList* waiting() const { return m_waiting; }
    [[nodiscard]] QVariantList requests() const { return m_requests; }
    [[nodiscard]] KeyedRows* requestRows() const { return m_requestRows; }
    [[nodiscard]] int attentionCount() const { return int(m_requests.size()) + m_waiting->rowCount(); }
    [[nodiscard]] bool loading() const;
    [[nodiscard]] QString error() const;
    [[nodiscard]] bool empty() const;
    [[nodiscard]] QString subtitle() const { return m_subtitle; }
    [[nodiscard]] QString movedNotice() const { return m_movedNotice; }
    [[nodiscard]] bool canManage() const;
    [[nodiscard]] RequestActions* requestActions() const { return m_actions; }

    // Shows the panel if hidden and hides it if shown; from then on the width no longer decides.
    Q_INVOKABLE void togglePanel();
    Q_INVOKABLE void openPanel();
    // Opens the table's detail; a table joined into another opens its main table.
    Q_INVOKABLE void openDetail(qint64 tableId);
    // Only for staff who may manage.
    Q_INVOKABLE void editFloorPlan();
    Q_INVOKABLE [[nodiscard]] QColor toneColor(int tone, const QColor& outline) const;
    Q_INVOKABLE [[nodiscard]] QString toneLabel(int tone) const;

Q_SIGNALS:
    void shownChanged();
    void viewChanged();
    // Lists that the page rebuilds delegates for are announced only when they change.
    void floorsChanged();
    void layoutChanged();
    void looksChanged();
    void requestsChanged();
    void changed();
    void requestActionsChanged();
    void tableDetailAsked(qint64 tableId);
    void floorEditorAsked();

private:
    void rebuild();
    void followCore();
    void showFloor();
    void takeLayout();
    [[nodiscard]] MoneyFormat money() const;

    HostProviders& m_host;
    StoreUse m_overviewUse;
    FloorLayoutStore* m_layout;
    TableRowList* m_tiles;
    TableRowList* m_waiting;
    KeyedRows* m_requestRows;
    RequestActions* m_actions = nullptr;
    bool m_shown = true;
    // A change came while the page was hidden.
    bool m_stale = false;
    bool m_showMap = true;
    std::optional<bool> m_panelOpen;
    double m_bodyWidth = 0;
    std::optional<std::int64_t> m_chosenFloorId;
    QVariantList m_floors;
    int m_floorIndex = 0;
    QVariant m_layoutValue;
    QVariantMap m_looks;
    QVariantList m_requests;
    QString m_subtitle;
    QString m_movedNotice;
};

} // namespace ostrel
