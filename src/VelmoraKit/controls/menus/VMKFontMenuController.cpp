/*
 * Fills a pop-up of font families and one of a family's members, and keeps both in step with the
 * delegate's font name. A pick goes to the delegate, whose change of value comes back through
 * fontNameDidChange(), where the menus are brought up to date. The font menu holds the recent
 * families from row 0, a separator, the marker while several fonts are selected, and then the
 * installed families, which a worker thread prepares. Row numbers are worked out from the size of
 * m_recentFonts, so that list and the menu's rows must change together.
 */
#include <VelmoraKit/controls/menus/VMKFontMenuController.h>

#include <VelmoraKit/controls/menus/ClosedPopUp_p.h>
#include <VelmoraKit/platform/core/Defer.h>
#include <VelmoraKit/platform/core/UserDefaults.h>

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QtConcurrentRun>

namespace vmk {

namespace {

const QString recentFontsKey = QStringLiteral("recentFontsList");
const QString markerTitle = QStringLiteral("-");
constexpr int mostRecentFonts = 5;

using Items = std::vector<std::unique_ptr<QStandardItem>>;

// The font database ends with the application, so the application waits for those who read it.
QThreadPool* fontReaders()
{
    static QThreadPool* pool = nullptr;
    if (!pool) {
        pool = new QThreadPool;
        pool->setThreadPriority(QThread::HighPriority);
        // Deleting the pool waits for its running threads. The pointer is reset in the same step,
        // so that it does not dangle.
        qAddPostRoutine([] { delete std::exchange(pool, nullptr); });
    }
    return pool;
}

// Runs on a thread of fontReaders(). The vector holds unique pointers and cannot be copied, while
// QFutureWatcher::result() returns a copy, hence the shared pointer around it.
std::shared_ptr<Items> installedFamilyItems()
{
    auto items = std::make_shared<Items>();
    for (const QString& family : installedFontFamilies())
        items->push_back(menuItemWithTitle(family, family));
    return items;
}

QStandardItemModel* installMenu(QComboBox* popup)
{
    // Either pop-up may be missing. Its menu is then null, which the other methods test before
    // they touch the pop-up.
    if (!popup)
        return nullptr;
    const QSignalBlocker quiet(popup);
    auto* menu = new QStandardItemModel(0, 1, popup);
    popup->setModel(menu);
    return menu;
}

std::unique_ptr<QStandardItem> fontItem(const QString& title, const QString& name, const std::optional<FontFace>& face)
{
    auto item = std::make_unique<QStandardItem>(title);
    // The user role holds what a pick hands on: the family for an item of the font menu, the full
    // font name for a member, whose title is just the face name.
    item->setData(name, Qt::UserRole);
    if (face)
        item->setFont(face->font());
    return item;
}

QStringList storedRecentFonts()
{
    // QSettings reads a list of one name as that name.
    const QVariant stored = UserDefaults::standard().value(recentFontsKey);
    QStringList families;
    for (const QVariant& entry : stored.typeId() == QMetaType::QString ? QVariantList{stored} : stored.toList()) {
        if (entry.typeId() == QMetaType::QString)
            families.append(entry.toString());
    }
    return families;
}

FontFace faceWithName(const QVariant& name)
{
    // A selection marker, a value that is no string and a name without a font all end up as the
    // system font.
    const auto face = name.typeId() == QMetaType::QString ? fontFaceWithName(name.toString()) : std::nullopt;
    return face ? *face : systemFontFace();
}

} // namespace

std::unique_ptr<QStandardItem> menuItemWithTitle(const QString& title, const QString& fontName)
{
    return fontItem(title, fontName, fontFaceWithName(fontName));
}

VMKFontMenuController::VMKFontMenuController(QComboBox* fontPopup, QComboBox* familyMembersPopup,
                                             VMKFontPropertiesDelegate* delegate, QObject* parent)
    : QObject(parent)
    , m_fontPopup(fontPopup)
    , m_familyMembersPopup(familyMembersPopup)
    , m_fontMenu(installMenu(fontPopup))
    , m_familyMenu(installMenu(familyMembersPopup))
    , m_delegate(delegate)
{
    // The recent fonts must be loaded before rebuildFontMenu(), which places the separator and the
    // marker by their number.
    loadRecentFonts();
    keepPicksInTheMenu(fontPopup);
    keepPicksInTheMenu(familyMembersPopup);
    // Picks are queued: QComboBox goes on using itself after its signal, and the delegate may destroy it in answer.
    if (fontPopup) {
        connect(fontPopup, &QComboBox::activated, this, &VMKFontMenuController::fontMenuItemSelected,
                Qt::QueuedConnection);
        rebuildFontMenu();
        loadInstalledFamilies();
    }
    if (familyMembersPopup)
        connect(familyMembersPopup, &QComboBox::activated, this, &VMKFontMenuController::familyMemberItemSelected,
                Qt::QueuedConnection);
    if (delegate) {
        connect(&delegate->m_fontName, &ObservableValueBase::valueChanged, this,
                &VMKFontMenuController::fontNameDidChange);
        if (delegate->getObservingOptions() == VMKFontPropertiesDelegate::ObservingOptions::Initial)
            fontNameDidChange();
    }
}

QStandardItem* VMKFontMenuController::multipleSelectionMarkerItem() const
{
    return m_fontMenu ? m_fontMenu->itemFromIndex(m_marker) : nullptr;
}

void VMKFontMenuController::maintainRecentItemsWithLastSelectedFamily(const QString& family)
{
    QStringList recent = m_recentFonts;
    // With A, B, C, D, E stored, C gives C, A, B, D, E, while a new F gives F, A, B, C, D and
    // drops E.
    recent.removeAll(family);
    recent.prepend(family);
    recent = recent.mid(0, mostRecentFonts);

    {
        const QSignalBlocker quiet(m_fontPopup);
        if (recent != m_recentFonts) {
            // The old rows go first, as their number is read from m_recentFonts, which still has
            // to be the old list at this point.
            removeRecentFontsFromMenu();
            m_recentFonts = recent;
            populateRecentFonts();
        }
        if (m_fontMenu)
            m_fontPopup->setCurrentIndex(0);
    }
    saveRecentFonts();
}

void VMKFontMenuController::rebuildFamilyPopupMenuForFamilyName(const QVariant& family)
{
    const bool isMultiple = selectionMarker(family) == BindingSelectionMarker::MultipleValues;
    // The same family again keeps its rows and the member selected in them. Several fonts clear
    // m_selectedFamilyName, so that the next family is always built anew, even the one shown
    // before.
    if (!m_familyMenu || (!isMultiple && family.toString() == m_selectedFamilyName))
        return;

    const QSignalBlocker quiet(m_familyMembersPopup);
    m_familyMenu->setRowCount(0);
    m_selectedFamilyName = isMultiple ? QString() : family.toString();
    if (isMultiple) {
        m_familyMenu->appendRow(new QStandardItem(markerTitle));
    } else {
        QList<QStandardItem*> items;
        for (const FontFace& face : availableMembersOfFontFamily(m_selectedFamilyName))
            items.append(fontItem(face.faceName, face.fontName(), face).release());
        m_familyMenu->invisibleRootItem()->appendRows(items);
    }
    // The first member becomes the current one. fontMenuItemSelected() relies on this to have a
    // font name to set right after a rebuild.
    m_familyMembersPopup->setCurrentIndex(0);
}

QStandardItem* VMKFontMenuController::familyMemberWithFaceName(const QString& fontName) const
{
    // findData() gives -1 for an unknown name, and the model has no item at that row, so the
    // result is null.
    return m_familyMenu ? m_familyMenu->item(m_familyMembersPopup->findData(fontName)) : nullptr;
}

QFont VMKFontMenuController::fontWithName(const QVariant& name) const
{
    return faceWithName(name).font(m_delegate ? m_delegate->getFontSize() : systemFontSize);
}

void VMKFontMenuController::loadRecentFonts()
{
    m_recentFonts = storedRecentFonts();
}

void VMKFontMenuController::saveRecentFonts() const
{
    // Most changes of font leave the list as it is, and a write waits for the disk.
    if (m_recentFonts != storedRecentFonts())
        UserDefaults::standard().setValue(recentFontsKey, m_recentFonts);
}

void VMKFontMenuController::rebuildFontMenu()
{
    const QSignalBlocker quiet(m_fontPopup);
    populateRecentFonts();
    m_fontPopup->insertSeparator(m_recentFonts.size());
    setMarkerShown(true);
    // With three recent fonts the separator is row 3 and the marker row 4, and row 0 is selected.
    // With none, row 0 is the separator, so the marker is selected instead.
    m_fontPopup->setCurrentIndex(m_recentFonts.isEmpty() ? m_marker.row() : 0);
}

// The families go to the menu, whether or not the controller is still there.
void VMKFontMenuController::loadInstalledFamilies()
{
    // The menu is both parent of the watcher and context of the connection, so nothing is
    // delivered to a menu that is gone.
    auto* watcher = new QFutureWatcher<std::shared_ptr<Items>>(m_fontMenu);
    connect(watcher, &QFutureWatcherBase::finished, m_fontMenu, [watcher, menu = m_fontMenu.data()] {
        QList<QStandardItem*> items;
        // The future keeps its own copy of the shared pointer, which holds the vector alive during
        // the loop. Each item is released because the model takes ownership in appendRows().
        for (std::unique_ptr<QStandardItem>& item : *watcher->result())
            items.append(item.release());
        watcher->deleteLater();
        menu->invisibleRootItem()->appendRows(items);
    });
    // Connected after the lambda, and slots run in the order of their connection, so
    // familiesLoaded follows once the rows are in the menu.
    connect(watcher, &QFutureWatcherBase::finished, this, &VMKFontMenuController::familiesLoaded);
    // The font database serves one thread at a time, so the reader waits until the host has built its window.
    defer(watcher, [watcher] { watcher->setFuture(QtConcurrent::run(fontReaders(), installedFamilyItems)); });
}

void VMKFontMenuController::populateRecentFonts()
{
    for (int row = 0; m_fontMenu && row < m_recentFonts.size(); ++row)
        m_fontMenu->insertRow(row, menuItemWithTitle(m_recentFonts[row], m_recentFonts[row]).release());
}

void VMKFontMenuController::removeRecentFontsFromMenu()
{
    if (m_fontMenu && !m_recentFonts.isEmpty())
        m_fontMenu->removeRows(0, m_recentFonts.size());
}

// A row that is only hidden could still be reached with the keys and the wheel.
void VMKFontMenuController::setMarkerShown(bool shown)
{
    // Nothing resets m_marker by hand. This test relies on it turning invalid when its row is
    // removed, and on it following the row when recent fonts are inserted above.
    if (!m_fontMenu || shown == m_marker.isValid())
        return;

    const QSignalBlocker quiet(m_fontPopup);
    if (shown) {
        auto* marker = new QStandardItem(markerTitle);
        // One past the separator, which itself stands at the row numbered by the count of recent
        // fonts.
        m_fontMenu->insertRow(m_recentFonts.size() + 1, marker);
        m_marker = marker->index();
    } else {
        m_fontMenu->removeRow(m_marker.row());
    }
}

void VMKFontMenuController::fontMenuItemSelected()
{
    // The marker has no data: it is no family.
    const QString family = m_fontPopup ? m_fontPopup->currentData().toString() : QString();
    if (family.isEmpty() || !m_delegate)
        return;

    // With a members' menu the pick is completed there: the family's first member is set, or the
    // current one if the family is already shown.
    if (m_familyMenu) {
        rebuildFamilyPopupMenuForFamilyName(family);
        return familyMemberItemSelected();
    }
    const QVariant current = m_delegate->getFontName();
    // Picking the family already in use changes nothing, so that a bold face, for instance, is not
    // replaced by the family's default. A marker does not stand for one family, so any pick then
    // counts.
    if (selectionMarker(current) || family != faceWithName(current).familyName)
        m_delegate->setFontName(family);
}

void VMKFontMenuController::familyMemberItemSelected()
{
    const QString fontName = m_familyMembersPopup ? m_familyMembersPopup->currentData().toString() : QString();
    if (!fontName.isEmpty() && m_delegate)
        m_delegate->setFontName(fontName);
}

void VMKFontMenuController::fontNameDidChange()
{
    const QVariant name = m_delegate->getFontName();
    const bool isMultiple = selectionMarker(name) == BindingSelectionMarker::MultipleValues;
    // The marker must be in the menu before its row can be selected below. For a single font it is
    // removed before the recent rows are changed.
    setMarkerShown(isMultiple);
    if (isMultiple) {
        const QSignalBlocker quiet(m_fontPopup);
        if (m_fontMenu)
            m_fontPopup->setCurrentIndex(m_marker.row());
        return rebuildFamilyPopupMenuForFamilyName(name);
    }

    // As a recent one, the family can be selected even before the installed ones have arrived.
    const FontFace face = faceWithName(name);
    rebuildFamilyPopupMenuForFamilyName(face.familyName);
    // If the family has no member of that name, the selection in the members' menu stays as it is.
    if (const QStandardItem* member = familyMemberWithFaceName(face.fontName())) {
        const QSignalBlocker quiet(m_familyMembersPopup);
        m_familyMembersPopup->setCurrentIndex(member->row());
    }
    // A family of the marker's name would pass for the marker among the recent ones.
    if (face.familyName != markerTitle)
        maintainRecentItemsWithLastSelectedFamily(face.familyName);
}

} // namespace vmk
