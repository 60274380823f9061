#pragma once

#include "host/ui/kit/keyed_rows.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

// Deals the rows of a list model over columns, each column top to bottom in the list's order, and
// lists as `shown` only the rows in or near sight, with where they stand. A new row goes to the
// shortest column (the leftmost of equals) and stays in it while the number of columns holds, so
// a row that leaves moves only the rows below it in its own column. Rows not yet made count as
// tall as the made ones on average until they are measured. A view of no height shows nothing.
// The view may stand lower in a page that scrolls: `viewTop` is then the page's top less the
// view's place in it.
class MasonryLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QByteArray keyRole MEMBER m_keyRole NOTIFY modelChanged)
    // A role of the model that each shown row carries as "entry", followed as it changes.
    Q_PROPERTY(QByteArray entryRole MEMBER m_entryRole NOTIFY modelChanged)
    Q_PROPERTY(int columns MEMBER m_columns NOTIFY columnsChanged)
    Q_PROPERTY(qreal columnWidth MEMBER m_columnWidth NOTIFY columnWidthChanged)
    Q_PROPERTY(qreal spacing MEMBER m_spacing NOTIFY spacingChanged)
    Q_PROPERTY(qreal viewTop MEMBER m_viewTop NOTIFY viewChanged)
    Q_PROPERTY(qreal viewHeight MEMBER m_viewHeight NOTIFY viewChanged)
    Q_PROPERTY(qreal contentHeight READ contentHeight NOTIFY contentHeightChanged)
    // Roles: "key" (the row's key role), "atX", "atY", "span" (the column's width) and "entry".
    Q_PROPERTY(ostrel::KeyedRows* shown READ shown CONSTANT)

public:
    explicit MasonryLayout(QObject* parent = nullptr);

    [[nodiscard]] QAbstractItemModel* model() const { return m_model; }
    void setModel(QAbstractItemModel* model);
    [[nodiscard]] qreal contentHeight() const { return m_contentHeight; }
    [[nodiscard]] KeyedRows* shown() const { return m_shown; }

    // A made row's height; the rows below it in its column move when it differs.
    Q_INVOKABLE void measured(const QVariant& key, qreal height);

Q_SIGNALS:
    void modelChanged();
    void columnsChanged();
    void columnWidthChanged();
    void spacingChanged();
    void viewChanged();
    void contentHeightChanged();

private:
    // Many changes in one turn of the event loop are laid out once.
    void ask();
    void lay();

    QPointer<QAbstractItemModel> m_model;
    QByteArray m_keyRole = QByteArrayLiteral("key");
    QByteArray m_entryRole;
    int m_columns = 1;
    qreal m_columnWidth = 0;
    qreal m_spacing = 0;
    qreal m_viewTop = 0;
    qreal m_viewHeight = 0;
    qreal m_contentHeight = 0;
    bool m_asked = false;
    QHash<QString, qreal> m_heights;
    // The column each row was dealt to, for the number of columns of `m_dealtFor`.
    QHash<QString, int> m_columnOf;
    int m_dealtFor = 0;
    qreal m_heightSum = 0;
    KeyedRows* m_shown;
};

} // namespace ostrel
