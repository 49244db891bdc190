#pragma once

#include <VelmoraKit/controls/menus/VMKPopUpButtonCell.h>

#include <QComboBox>
#include <QSet>

namespace vmk {

/// A pop-up button in the library's look. Items, selection and signals are those of a QComboBox that is not
/// editable; the look is set on its cell(). Item icons are shown in the colour of text.
///
/// Items are picked only from the open menu: the keys that step a closed QComboBox open the menu instead, and
/// the wheel passes on to what lies beneath. A pop-up opens its menu over itself, with the chosen item on it;
/// a pull-down opens its menu below.
class VMK_EXPORT VMKPopUpButton : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(int viewHeight READ viewHeight WRITE setViewHeight)
    Q_PROPERTY(QString displayFontFamily READ displayFontFamily WRITE setDisplayFontFamily)

public:
    explicit VMKPopUpButton(QWidget* parent = nullptr);

    VMKPopUpButtonCell& cell() const { return *m_cell; }
    /// Null is ignored.
    void setCell(std::unique_ptr<VMKPopUpButtonCell> cell);

    /// The height it asks for. 0 stands for 26, or what the font needs beyond that.
    int viewHeight() const { return m_viewHeight; }
    void setViewHeight(int height);

    QString displayFontFamily() const { return m_cell->displayFontFamily(); }
    void setDisplayFontFamily(const QString& name) { m_cell->setDisplayFontFamily(name); }

    /// Replaces each item's icon by a tinted one. It is done whenever the menu opens.
    void themeMenuImages();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void showPopup() override;
    void hidePopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void hangMenuBelow();

    std::unique_ptr<VMKPopUpButtonCell> m_cell;
    int m_viewHeight = 0;
    QSet<qint64> m_tintedIcons;
    QPersistentModelIndex m_hiddenTitleItem;
};

} // namespace vmk
