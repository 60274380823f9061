#pragma once

#include "host/ui/kit/id_rows.h"

#include <QHash>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

// Rows of plain values keyed by one of their fields, shown to delegates as `entry`: only the
// rows whose values changed are told so, and rows that stay keep their delegates.
class MapRows : public IdRows {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the view models that fill it")

public:
    enum Role { entryRole = Qt::UserRole + 1 };

    // `key` names the field that identifies a row.
    explicit MapRows(QString key = QStringLiteral("id"), QObject* parent = nullptr);

    void show(const QVariantList& rows);
    [[nodiscard]] QVariantMap entry(const QString& id) const { return m_rows.value(id); }

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    QString m_key;
    QHash<QString, QVariantMap> m_rows;
};

} // namespace ostrel
