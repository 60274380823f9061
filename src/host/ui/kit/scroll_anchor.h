#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

// Keeps what a scrolling view shows in place while its rows come, go or change size above them:
// the first row in sight is the anchor, and when the anchor moves in the content the view moves
// with it. A row is a visible child of `rows` whose `keyProperty` is set; the key finds the
// anchor again after a view has moved or reused its delegates. A control in the view reached
// with Tab scrolls into sight.
class ScrollAnchor : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // A Flickable, or a ScrollView and the Flickable it holds.
    Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY viewChanged)
    // The item whose children are the rows; the Flickable's content item when unset.
    Q_PROPERTY(QQuickItem* rows READ rows WRITE setRows NOTIFY rowsChanged)
    Q_PROPERTY(QByteArray keyProperty MEMBER m_keyProperty NOTIFY viewChanged)

public:
    explicit ScrollAnchor(QQuickItem* parent = nullptr);

    [[nodiscard]] QQuickItem* view() const { return m_view; }
    void setView(QQuickItem* view);
    [[nodiscard]] QQuickItem* rows() const { return m_rows; }
    void setRows(QQuickItem* rows);

Q_SIGNALS:
    void viewChanged();
    void rowsChanged();

protected:
    void componentComplete() override;
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private Q_SLOTS:
    void scrolled();

private:
    void attach();
    [[nodiscard]] QQuickItem* rowsItem() const;
    void watchRows();
    // Where a row's top stands in the Flickable's content.
    [[nodiscard]] qreal topOf(QQuickItem* row) const;
    [[nodiscard]] QString keyOf(const QQuickItem* row) const;
    void pick();
    void focusMoved();

    QPointer<QQuickItem> m_view;
    QPointer<QQuickItem> m_flickable;
    QPointer<QQuickItem> m_rows;
    QPointer<QQuickItem> m_watched;
    QByteArray m_keyProperty;
    QString m_anchor;
    qreal m_anchorTop = 0;
    // Where the view stood when the anchor was picked.
    qreal m_pickedAt = 0;
    QList<QMetaObject::Connection> m_rowWatches;
    QMetaObject::Connection m_focusWatch;
};

} // namespace ostrel
