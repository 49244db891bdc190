#include <VelmoraKit/downloads/list/DownloadsTable_p.h>

#include <VelmoraKit/controls/views/VMKScroller.h>

#include <QAccessible>
#include <QHeaderView>
#include <QMouseEvent>

using namespace std::chrono_literals;

namespace vmk {

namespace {

constexpr std::chrono::milliseconds busyFrameInterval = 33ms;

// What assistive technology reads of a cell: its name and its description.
std::pair<QString, QString> textsOf(const QModelIndex& index)
{
    return {index.data(Qt::DisplayRole).toString(), index.data(DownloadsModel::StatusRole).toString()};
}

} // namespace

DownloadsTable::DownloadsTable(QWidget* parent)
    : QTableView(parent)
    , m_model(new DownloadsModel(this))
    , m_cell(new VMKDownloadTableCellView(this))
{
    setModel(m_model);
    setItemDelegate(m_cell);
    setFrameShape(NoFrame);
    setShowGrid(false);
    setSelectionMode(SingleSelection);
    setTabKeyNavigation(false);
    setVerticalScrollBar(new VMKScroller);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(VMKDownloadTableCellView::rowHeight);
    horizontalHeader()->hide();
    horizontalHeader()->setDefaultSectionSize(VMKDownloadTableCellView::actionWidth);
    horizontalHeader()->setSectionResizeMode(DownloadsModel::DownloadColumn, QHeaderView::Stretch);

    m_busyFrame.setSingleShot(true);
    m_busyFrame.setInterval(busyFrameInterval);
    connect(&m_busyFrame, &QTimer::timeout, this, &DownloadsTable::animateBusyBars);
    connect(m_model, &DownloadsModel::dataChanged, this, &DownloadsTable::wakeBusyBars);
    connect(m_model, &DownloadsModel::dataChanged, this, &DownloadsTable::announceChangedTexts);
    connect(m_model, &DownloadsModel::modelReset, this, [this] { m_toldTexts.clear(); });
    connect(m_model, &DownloadsModel::rowsInserted, this, &DownloadsTable::wakeBusyBars);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &DownloadsTable::wakeBusyBars);
}

void DownloadsTable::setColors(const DownloadListColors& colors)
{
    QPalette own = palette();
    own.setColor(QPalette::Base, colors.background.toQColor(this));
    setPalette(own);
    m_cell->setColors(colors);
    viewport()->update();
}

QItemSelectionModel::SelectionFlags DownloadsTable::selectionCommand(const QModelIndex& index,
                                                                     const QEvent* event) const
{
    // The arrow keys only move the focus.
    return event ? QItemSelectionModel::NoUpdate : QTableView::selectionCommand(index, event);
}

void DownloadsTable::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    if (selected.isEmpty() || m_pressed.isValid())
        return;
    const QModelIndex index = selected.first().topLeft();
    clearSelection();
    Q_EMIT chosen(index);
}

void DownloadsTable::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = indexAt(event->pos());
    if (m_pressed.column() == DownloadsModel::DownloadColumn)
        selectionModel()->select(m_pressed, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void DownloadsTable::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    clearSelection();
    const QModelIndex pressed = std::exchange(m_pressed, QPersistentModelIndex());
    if (pressed.isValid() && pressed == indexAt(event->pos()))
        Q_EMIT chosen(pressed);
}

void DownloadsTable::keyPressEvent(QKeyEvent* event)
{
    const bool chooses =
        event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    if (!chooses)
        QTableView::keyPressEvent(event);
    else if (currentIndex().isValid() && !event->isAutoRepeat())
        Q_EMIT chosen(currentIndex());
}

bool DownloadsTable::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::Resize)
        wakeBusyBars();
    return QTableView::viewportEvent(event);
}

void DownloadsTable::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid())
        m_toldTexts.insert(current, textsOf(current));
}

void DownloadsTable::wakeBusyBars()
{
    if (isVisible() && !m_busyFrame.isActive())
        m_busyFrame.start();
}

// Qt tells assistive technology nothing when a model's data changes, and a screen reader keeps what it was told: a
// row would go on saying "Cancel Download" once the download has ended.
void DownloadsTable::announceChangedTexts(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    QAccessibleInterface* view = QAccessible::isActive() ? QAccessible::queryAccessibleInterface(this) : nullptr;
    QAccessibleTableInterface* table = view ? view->tableInterface() : nullptr;
    if (!table)
        return;
    // What changed, by cell: its name, its description. What was told before a cell's first change is not known:
    // both are said then.
    QList<std::tuple<QModelIndex, bool, bool>> changes;
    bool retitledCurrent = false;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
            const QModelIndex index = m_model->index(row, column);
            auto texts = textsOf(index);
            const auto told = m_toldTexts.constFind(index);
            const bool isKnown = told != m_toldTexts.cend();
            if (isKnown && *told == texts)
                continue;
            const bool renamed = !isKnown || told->first != texts.first;
            changes.append({index, renamed, !isKnown || told->second != texts.second});
            retitledCurrent |= renamed && index == currentIndex();
            m_toldTexts.insert(index, std::move(texts));
        }
    }

    // A reader takes a change of a cell's name for noise, and one that stays on the cell hears nothing of it: after
    // Return on "Cancel Download" the button would say "Restart Download" unheard. After a reset of the table's
    // model Qt hands out new objects for the cells, and a reader reads the new object that takes the focus whole.
    if (retitledCurrent && hasFocus()) {
        QAccessibleTableModelChangeEvent renewed(this, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&renewed);
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(view->indexOfChild(table->cellAt(currentIndex().row(), currentIndex().column())));
        QAccessible::updateAccessibility(&focus);
        return;
    }
    for (const auto& [index, renamed, redescribed] : changes) {
        QAccessibleInterface* cell = table->cellAt(index.row(), index.column());
        for (const auto& [changed, kind] :
             {std::pair(renamed, QAccessible::NameChanged), std::pair(redescribed, QAccessible::DescriptionChanged)}) {
            if (cell && changed) {
                QAccessibleEvent event(cell, kind);
                QAccessible::updateAccessibility(&event);
            }
        }
    }
}

// Goes on only while a busy bar is in view.
void DownloadsTable::animateBusyBars()
{
    for (int row = std::max(0, rowAt(0)); row < m_model->rowCount(); ++row) {
        if (rowViewportPosition(row) >= viewport()->height())
            break;
        if (VMKDownloadTableCellView::isBusy(*m_model->download(row))) {
            update(m_model->index(row, DownloadsModel::DownloadColumn));
            wakeBusyBars();
        }
    }
}

} // namespace vmk
