/*
 * Builds the gallery's window: a sidebar with the list of pages and a theme switcher, beside a
 * scroll area for the current page. The list's current row drives everything, whether a click or
 * showPage sets it: its change signal creates the page and puts it into the area.
 */
#include "GalleryWindow.h"

#include "Page.h"
#include "Themes.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>

namespace gallery {

namespace {

QComboBox* themeSwitcher()
{
    auto* switcher = new QComboBox;
    switcher->setAccessibleName("Theme");
    for (const auto& theme : themes())
        switcher->addItem(theme->themeKey());
    // Needs the items in place, as setCurrentText selects only a text that is in the list. It does
    // not emit textActivated, which is for the user's choices, so showing a theme never sets it
    // again.
    const auto showCurrent = [switcher] { switcher->setCurrentText(vmk::theme().themeKey()); };
    showCurrent();
    vmk::observeTheme(switcher, showCurrent);
    QObject::connect(switcher, &QComboBox::textActivated, useTheme);
    return switcher;
}

} // namespace

GalleryWindow::GalleryWindow(QWidget* parent)
    : QWidget(parent)
    , m_pageList(new QListWidget)
{
    setWindowTitle("VelmoraKit Gallery");
    // No larger than the screen that it opens on, or its balloons would run off it.
    resize(QSize(1120, 800).boundedTo(screen()->availableGeometry().size()));

    m_pageList->setFrameShape(QFrame::NoFrame);
    // Each item appends itself to the list, so a row is also the index into pages().
    for (const PageEntry& entry : pages())
        (new QListWidgetItem(entry.title, m_pageList))->setSizeHint({0, 30});

    auto* sidebar = new QWidget;
    sidebar->setFixedWidth(200);
    sidebar->setBackgroundRole(QPalette::Base);
    sidebar->setAutoFillBackground(true);
    auto* sidebarLayout = new QVBoxLayout(sidebar);
    sidebarLayout->addWidget(m_pageList);
    sidebarLayout->addWidget(themeSwitcher());

    auto* pageArea = new QScrollArea;
    pageArea->setFrameShape(QFrame::NoFrame);
    pageArea->setWidgetResizable(true);
    // Tab goes from control to control; the area scrolls to the one that takes the keyboard.
    pageArea->setFocusPolicy(Qt::NoFocus);
    // The row is -1 when nothing is current. setWidget deletes the page before, so a page starts
    // afresh at each visit.
    connect(m_pageList, &QListWidget::currentRowChanged, pageArea, [pageArea](int row) {
        if (row >= 0)
            pageArea->setWidget(pages().at(row).create());
    });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(sidebar);
    layout->addWidget(pageArea);
}

void GalleryWindow::showPage(int index)
{
    m_pageList->setCurrentRow(index);
}

} // namespace gallery
