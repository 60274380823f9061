// Columns of rows of unequal height, of which only those in sight are made.
#include "host/ui/kit/masonry_layout.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace ostrel {

namespace {

// Rows as tall as a few cards above and below the view are made too, so scrolling finds them.
constexpr qreal kMarginShare = 0.5;
// Stands in for a row's height until a first row is measured.
constexpr qreal kFirstGuess = 160;

} // namespace

MasonryLayout::MasonryLayout(QObject* parent) : QObject(parent), m_shown(new KeyedRows({"atX", "atY", "span", "entry"}, this))
{
    // A new keyRole or entryRole also leads to a layout, as both notify through modelChanged.
    for (const auto signal : {&MasonryLayout::modelChanged, &MasonryLayout::columnsChanged, &MasonryLayout::columnWidthChanged,
                              &MasonryLayout::spacingChanged, &MasonryLayout::viewChanged})
        connect(this, signal, this, &MasonryLayout::ask);
}

void MasonryLayout::setModel(QAbstractItemModel* model)
{
    if (model == m_model)
        return;
    // Without this the old model's changes would go on asking for layouts.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model) {
        for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(m_model, signal, this, &MasonryLayout::ask);
        connect(m_model, &QAbstractItemModel::rowsMoved, this, &MasonryLayout::ask);
        connect(m_model, &QAbstractItemModel::modelReset, this, &MasonryLayout::ask);
        connect(m_model, &QAbstractItemModel::layoutChanged, this, &MasonryLayout::ask);
        // Shown rows carry the entry value read at the last layout, so a data change has to
        // refresh them. With no entry role set it asks for nothing.
        connect(m_model, &QAbstractItemModel::dataChanged, this, [this] {
            if (!m_entryRole.isEmpty())
                ask();
        });
    }
    Q_EMIT modelChanged();
}

void MasonryLayout::measured(const QVariant& key, qreal height)
{
    const QString id = key.toString();
    auto known = m_heights.find(id);
    if (known == m_heights.end()) {
        m_heights.insert(id, height);
        // The sum follows every insert, change and removal in m_heights, so lay gets the average
        // without a walk: 100 and 140 give a guess of 120.
        m_heightSum += height;
    } else if (!qFuzzyCompare(*known, height)) {
        m_heightSum += height - *known;
        *known = height;
    } else {
        // A row that reports the same height again after a layout does not set off another one.
        return;
    }
    ask();
}

void MasonryLayout::ask()
{
    if (m_asked)
        return;
    m_asked = true;
    QMetaObject::invokeMethod(this, &MasonryLayout::lay, Qt::QueuedConnection);
}

void MasonryLayout::lay()
{
    // Cleared first, so a change that arrives during this layout queues the next one.
    m_asked = false;
    const int rows = m_model ? m_model->rowCount() : 0;
    const int columns = std::max(m_columns, 1);
    const QHash<int, QByteArray> roles = m_model ? m_model->roleNames() : QHash<int, QByteArray>();
    const int keyRole = roles.key(m_keyRole, -1);
    const int entryRole = m_entryRole.isEmpty() ? -1 : roles.key(m_entryRole, -1);
    const qreal guess = m_heights.isEmpty() ? kFirstGuess : m_heightSum / qreal(m_heights.size());
    // A view 800 tall at 1000 has a margin of 400, so rows that reach into 600 to 1800 are made.
    const qreal margin = m_viewHeight * kMarginShare;
    const qreal from = m_viewTop - margin;
    const qreal to = m_viewTop + m_viewHeight + margin;

    // After a drop in columns an old deal could point past the end of bottoms, so every row is
    // dealt anew.
    if (columns != m_dealtFor) {
        m_columnOf.clear();
        m_dealtFor = columns;
    }
    std::vector<qreal> bottoms(std::size_t(columns), 0);
    std::vector<KeyedRow> shown;
    QSet<QString> present;
    present.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = m_model->index(row, 0);
        const QVariant key = m_model->data(index, keyRole);
        const QString id = key.toString();
        present.insert(id);
        auto dealt = m_columnOf.find(id);
        // Bottoms of 300, 180 and 180 send a new row to column 1, the first of the two shortest.
        if (dealt == m_columnOf.end())
            dealt = m_columnOf.insert(id, int(std::ranges::min_element(bottoms) - bottoms.begin()));
        const int column = *dealt;
        qreal& bottom = bottoms[std::size_t(column)];
        const qreal top = bottom;
        // Rows out of sight are added up too, since the rows below them and the content height
        // depend on them.
        bottom += m_heights.value(id, guess) + m_spacing;
        if (m_viewHeight > 0 && bottom > from && top < to)
            shown.push_back({key, {column * (m_columnWidth + m_spacing), top, m_columnWidth,
                                   entryRole < 0 ? QVariant() : m_model->data(index, entryRole)}});
    }
    // Every present row has a column by now, so a larger map means that some rows have left.
    if (m_columnOf.size() > present.size())
        m_columnOf.removeIf([&](const auto& entry) { return !present.contains(entry.key()); });
    // Heights may cover only some of the rows, so those of departed rows go once the map outgrows
    // the list. Until then they count in the average.
    if (m_heights.size() > present.size()) {
        m_heights.removeIf([&](const auto& entry) {
            if (present.contains(entry.key()))
                return false;
            m_heightSum -= entry.value();
            return true;
        });
    }
    m_shown->sync(std::move(shown));
    // Each row added a spacing below itself; the one under the last row is taken off.
    const qreal height = rows > 0 ? std::ranges::max(bottoms) - m_spacing : 0;
    // qFuzzyCompare cannot match a value against zero, hence the one added to both sides.
    if (!qFuzzyCompare(height + 1, m_contentHeight + 1)) {
        m_contentHeight = height;
        Q_EMIT contentHeightChanged();
    }
}

} // namespace ostrel
