#pragma once

#include <VelmoraKit/platform/core/BindingSelectionMarker.h>
#include <VelmoraKit/platform/core/ObservableValue.h>
#include <VelmoraKit/platform/core/Weak.h>
#include <VelmoraKit/platform/graphics/FontFaces.h>

#include <QComboBox>
#include <QPointer>
#include <QStandardItemModel>

namespace vmk {

/// The host's object whose font a VMKFontMenuController edits. Font names are those of fontFaceWithName().
class VMK_EXPORT VMKFontPropertiesDelegate : public WeakTarget {
public:
    /// With Initial, a new controller shows the font at once instead of from its first change on.
    enum class ObservingOptions { New, Initial };

    virtual ObservingOptions getObservingOptions() const { return ObservingOptions::Initial; }
    /// A font name, or BindingSelectionMarker::MultipleValues for a selection of several fonts.
    virtual QVariant getFontName() const = 0;
    /// A font name, or a family name from a controller that has no face pop-up.
    virtual void setFontName(const QString& name) = 0;
    virtual double getFontSize() const = 0;

    /// To be called after every change of the font name, also one by setFontName().
    void didChangeFontName() { Q_EMIT m_fontName.valueChanged(); }

private:
    friend class VMKFontMenuController;
    ObservableValueBase m_fontName;
};

/// An item that is drawn in the named font, if there is one. The name is its Qt::UserRole data.
VMK_EXPORT std::unique_ptr<QStandardItem> menuItemWithTitle(const QString& title, const QString& fontName);

/// Fills and drives two pop-up buttons of the host's. One lists the five recent families, a separator, "-" while
/// several fonts are selected, and every installed family; the other, if there is one, the family's faces.
///
/// The installed families are read on another thread and arrive later. The pop-ups get new models, and emit no
/// signals for what the controller does to them. They and the delegate may be destroyed before the controller.
/// A pick reaches the delegate in the next turn of the event loop.
class VMK_EXPORT VMKFontMenuController : public QObject {
    Q_OBJECT

public:
    VMKFontMenuController(QComboBox* fontPopup, QComboBox* familyMembersPopup, VMKFontPropertiesDelegate* delegate,
                          QObject* parent = nullptr);

    QComboBox* fontPopup() const { return m_fontPopup; }
    QComboBox* familyMembersPopup() const { return m_familyMembersPopup; }
    QStandardItemModel* fontMenu() const { return m_fontMenu; }
    QStandardItemModel* familyMenu() const { return m_familyMenu; }
    VMKFontPropertiesDelegate* fontPropertiesDelegate() const { return m_delegate; }

    /// Null while it is hidden.
    QStandardItem* multipleSelectionMarkerItem() const;
    /// The family whose faces the face pop-up has.
    QString selectedFamilyName() const { return m_selectedFamilyName; }
    /// Most recent first, as kept in the standard user defaults under "recentFontsList".
    QStringList recentFonts() const { return m_recentFonts; }

    /// Moves the family to the front of the recent ones, selects it there and saves the list.
    void maintainRecentItemsWithLastSelectedFamily(const QString& family);
    /// Takes a family name or the MultipleValues marker.
    void rebuildFamilyPopupMenuForFamilyName(const QVariant& family);
    /// The item of the face pop-up that has the font name, or null.
    QStandardItem* familyMemberWithFaceName(const QString& fontName) const;
    /// At the delegate's size. The system font stands for a name that is not installed.
    QFont fontWithName(const QVariant& name) const;

Q_SIGNALS:
    /// The installed families have been added to the menu.
    void familiesLoaded();

private:
    void loadRecentFonts();
    void saveRecentFonts() const;
    void rebuildFontMenu();
    void loadInstalledFamilies();
    void populateRecentFonts();
    void removeRecentFontsFromMenu();
    void setMarkerShown(bool shown);
    void fontMenuItemSelected();
    void familyMemberItemSelected();
    void fontNameDidChange();

    QPointer<QComboBox> m_fontPopup;
    QPointer<QComboBox> m_familyMembersPopup;
    QPointer<QStandardItemModel> m_fontMenu;
    QPointer<QStandardItemModel> m_familyMenu;
    Weak<VMKFontPropertiesDelegate> m_delegate;
    QPersistentModelIndex m_marker;
    QString m_selectedFamilyName;
    QStringList m_recentFonts;
};

} // namespace vmk
