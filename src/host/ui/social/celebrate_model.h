#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class BusyState;
class HostProviders;

// The celebrate dialog's choices: a table with guests now, the occasion, an optional name and
// whether every table is told.
class CelebrateModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // {value: table id, text: "Table 5 · Ana"} for each table with guests, in presence order.
    Q_PROPERTY(QVariantList tables READ tables NOTIFY tablesChanged)
    Q_PROPERTY(QVariant chosenTable READ chosenTable WRITE setChosenTable NOTIFY changed)
    Q_PROPERTY(QString occasion READ occasion WRITE setOccasion NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(bool everywhere READ everywhere WRITE setEverywhere NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool canCelebrate READ canCelebrate NOTIFY changed)

public:
    static constexpr int kMaxName = 30;

    explicit CelebrateModel(QObject* parent = nullptr);
    CelebrateModel(HostProviders& host, QObject* parent);

    [[nodiscard]] QVariantList tables() const;
    [[nodiscard]] QVariant chosenTable() const { return m_chosenTable; }
    void setChosenTable(const QVariant& id);
    [[nodiscard]] QString occasion() const { return m_occasion; }
    void setOccasion(const QString& occasion);
    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString& name);
    [[nodiscard]] bool everywhere() const { return m_everywhere; }
    void setEverywhere(bool everywhere);
    [[nodiscard]] bool busy() const;
    [[nodiscard]] bool canCelebrate() const;

    // Starts the celebration; `celebrated` follows its success.
    Q_INVOKABLE void celebrate();
    QCoro::Task<> celebrateNow();

Q_SIGNALS:
    void tablesChanged();
    void changed();
    void celebrated();

private:
    QCoro::Task<> start(std::int64_t tableId, bool announce, QString name, QString occasion);

    HostProviders& m_host;
    BusyState* m_busy;
    QVariant m_chosenTable;
    QString m_occasion = QStringLiteral("birthday");
    QString m_name;
    bool m_everywhere = true;
};

} // namespace ostrel
