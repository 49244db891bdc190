#include <VelmoraKit/downloads/list/DownloadsTable_p.h>

#include <VelmoraKit/controls/views/VMKScroller.h>

#include <QHeaderView>
#include <QMouseEvent>

using namespace std::chrono_literals;

namespace vmk {

namespace {

constexpr std::chrono::milliseconds busyFrameInterval = 33ms;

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

void DownloadsTable::wakeBusyBars()
{
    if (isVisible() && !m_busyFrame.isActive())
        m_busyFrame.start();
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
