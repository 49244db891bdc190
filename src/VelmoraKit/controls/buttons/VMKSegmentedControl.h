#pragma once

#include <VelmoraKit/platform/graphics/AttributedString.h>

#include <QAbstractButton>
#include <QMap>

class QMenu;

namespace vmk {

struct Segment {
    /// Also identifies the segment: of two with one title, only the first is ever found.
    QString title = QStringLiteral("Button Title");
    QString toolTip = QStringLiteral("Button ToolTip");
    bool badge = false;
};

/// A header bar of equally wide segments. The selected one has a sort arrow, which turns over when it is selected
/// again, and a context menu shows and hides segments.
///
/// A click only emits clicked(); the host's handler calls segmentSelected() and then reads the selection.
/// The keys do as a click on a segment: Left and Right (Home and End) on the neighbouring (the first and the last)
/// one, Space and Return on the selected one, which turns its arrow over. Its colours do not follow the theme.
class VMK_EXPORT VMKSegmentedControl : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(int selectedSegment READ selectedSegment WRITE setSelectedSegment NOTIFY selectedSegmentChanged)
    Q_PROPERTY(QString buttontitle1 READ buttontitle1 WRITE setButtontitle1)
    Q_PROPERTY(QString buttontitle2 READ buttontitle2 WRITE setButtontitle2)
    Q_PROPERTY(QString buttontitle3 READ buttontitle3 WRITE setButtontitle3)
    Q_PROPERTY(QString buttontitle4 READ buttontitle4 WRITE setButtontitle4)
    Q_PROPERTY(QString buttontitle5 READ buttontitle5 WRITE setButtontitle5)
    Q_PROPERTY(QString buttonToolTip1 READ buttonToolTip1 WRITE setButtonToolTip1)
    Q_PROPERTY(QString buttonToolTip2 READ buttonToolTip2 WRITE setButtonToolTip2)
    Q_PROPERTY(QString buttonToolTip3 READ buttonToolTip3 WRITE setButtonToolTip3)
    Q_PROPERTY(QString buttonToolTip4 READ buttonToolTip4 WRITE setButtonToolTip4)
    Q_PROPERTY(QString buttonToolTip5 READ buttonToolTip5 WRITE setButtonToolTip5)
    Q_PROPERTY(bool badge1 READ badge1 WRITE setBadge1)
    Q_PROPERTY(bool badge2 READ badge2 WRITE setBadge2)
    Q_PROPERTY(bool badge3 READ badge3 WRITE setBadge3)
    Q_PROPERTY(bool badge4 READ badge4 WRITE setBadge4)
    Q_PROPERTY(bool badge5 READ badge5 WRITE setBadge5)

public:
    static constexpr int notFound = std::numeric_limits<int>::max();

    explicit VMKSegmentedControl(QWidget* parent = nullptr);

    /// The segments shown, from the left.
    const QList<Segment>& buttons() const { return m_buttons; }
    /// The new segment's position; a null title adds none.
    int addButtonSegment(const QString& title);
    int getButtonSegementPosition(const QString& title) const;
    /// These three give false, and change nothing, where there is no segment.
    bool setButtonTitle(const QString& title, int position);
    bool setButtonToolTip(const QString& text, int position);
    bool setButtonHasBadge(bool badge, int position);
    /// Renames the segment at the position, or appends one if there is none. A title in use changes nothing.
    void setOrCreateButtonAtPosition(const QString& title, int position);

    int selectedSegment() const { return m_selectedSegment; }
    void setSelectedSegment(int position);
    /// The index of the selected title in allButtonsOrdered(), or notFound.
    int adjustedSelectedSegment() const;
    /// Selects the segment under the pointer. For a click made with the keyboard, that is the selected one.
    void segmentSelected();
    bool shouldToggleArrowState() const;

    /// Every title, shown or not, in the order of the menu.
    QStringList allButtonsOrdered() const { return m_allButtonsOrdered; }
    void setAllButtonsOrdered(const QStringList& titles) { m_allButtonsOrdered = titles; }
    /// The titles that the user may show and hide, each with the user-defaults key that records the choice.
    /// Reading those keys at the next start is up to the host.
    QMap<QString, QString> configurationMenuItems() const { return m_configurationMenuItems; }
    void setConfigurationMenuItems(const QMap<QString, QString>& items) { m_configurationMenuItems = items; }
    std::unique_ptr<QMenu> menuForEvent();
    /// Shows or hides the segment. Hiding the selected one emits clicked().
    void menuItemSelected(const QString& title);

    /// 0 points up, anything else down. A reader hears up as sorted ascending, and down as descending.
    int sortArrowState() const { return m_sortArrowState; }
    void setSortArrowState(int value);
    bool showSortArrow() const { return m_showSortArrow; }
    void setShowSortArrow(bool value);
    bool drawsBorderOutline() const { return m_drawsBorderOutline; }
    void setDrawsBorderOutline(bool value) { change(m_drawsBorderOutline, value); }
    Color backgroundColorWhenSelected() const { return m_backgroundColorWhenSelected; }
    void setBackgroundColorWhenSelected(const Color& color) { change(m_backgroundColorWhenSelected, color); }
    Color backgroundColorWhenUnSelected() const { return m_backgroundColorWhenUnSelected; }
    void setBackgroundColorWhenUnSelected(const Color& color) { change(m_backgroundColorWhenUnSelected, color); }
    Color textColorWhenSelected() const { return m_textColorWhenSelected; }
    void setTextColorWhenSelected(const Color& color) { change(m_textColorWhenSelected, color); }
    Color textColorWhenUnSelected() const { return m_textColorWhenUnSelected; }
    void setTextColorWhenUnSelected(const Color& color) { change(m_textColorWhenUnSelected, color); }
    /// Shows around and between the segments.
    Color borderColor() const { return m_borderColor; }
    void setBorderColor(const Color& color) { change(m_borderColor, color); }

    // The first five segments as properties, for interface files.
    QString buttontitle1() const { return segmentAt(0).title; }
    void setButtontitle1(const QString& title) { setOrCreateButtonAtPosition(title, 0); }
    QString buttontitle2() const { return segmentAt(1).title; }
    void setButtontitle2(const QString& title) { setOrCreateButtonAtPosition(title, 1); }
    QString buttontitle3() const { return segmentAt(2).title; }
    void setButtontitle3(const QString& title) { setOrCreateButtonAtPosition(title, 2); }
    QString buttontitle4() const { return segmentAt(3).title; }
    void setButtontitle4(const QString& title) { setOrCreateButtonAtPosition(title, 3); }
    QString buttontitle5() const { return segmentAt(4).title; }
    void setButtontitle5(const QString& title) { setOrCreateButtonAtPosition(title, 4); }
    QString buttonToolTip1() const { return segmentAt(0).toolTip; }
    void setButtonToolTip1(const QString& text) { setButtonToolTip(text, 0); }
    QString buttonToolTip2() const { return segmentAt(1).toolTip; }
    void setButtonToolTip2(const QString& text) { setButtonToolTip(text, 1); }
    QString buttonToolTip3() const { return segmentAt(2).toolTip; }
    void setButtonToolTip3(const QString& text) { setButtonToolTip(text, 2); }
    QString buttonToolTip4() const { return segmentAt(3).toolTip; }
    void setButtonToolTip4(const QString& text) { setButtonToolTip(text, 3); }
    QString buttonToolTip5() const { return segmentAt(4).toolTip; }
    void setButtonToolTip5(const QString& text) { setButtonToolTip(text, 4); }
    bool badge1() const { return segmentAt(0).badge; }
    void setBadge1(bool badge) { setButtonHasBadge(badge, 0); }
    bool badge2() const { return segmentAt(1).badge; }
    void setBadge2(bool badge) { setButtonHasBadge(badge, 1); }
    bool badge3() const { return segmentAt(2).badge; }
    void setBadge3(bool badge) { setButtonHasBadge(badge, 2); }
    bool badge4() const { return segmentAt(3).badge; }
    void setBadge4(bool badge) { setButtonHasBadge(badge, 3); }
    bool badge5() const { return segmentAt(4).badge; }
    void setBadge5(bool badge) { setButtonHasBadge(badge, 4); }

    /// Empty between and beyond the segments.
    QString toolTipAt(const QPointF& point) const;
    QSize sizeHint() const override;

Q_SIGNALS:
    void selectedSegmentChanged(int position);

protected:
    virtual void drawButtons(QPainter& painter);
    virtual void drawSegmentwithTitle(QPainter& painter, const QString& title, bool badge);
    virtual void drawSegmentTextwithTitle(QPainter& painter, const QString& title, const Color& color);
    virtual void drawSortArrowforTitle(QPainter& painter, const QString& title);
    virtual AttributedString createAttributedStringwithNSString(const QString& text, const Color& color) const;
    AttributedString createArrowStringwithColor(const Color& color) const;

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class AccessibleSegmentedControl;

    template <class T>
    void change(T& property, const T& value)
    {
        property = value;
        update();
    }
    bool hasSegment(int position) const { return position >= 0 && position < m_buttons.size(); }
    Segment segmentAt(int position) const { return m_buttons.value(position, {{}, {}}); }
    int positionAt(double x) const;
    int slotWidth() const;
    /// Delivers a click on the segment, as if made there.
    void clickSegment(int position);
    /// Clicks the segment, or the nearest one, unless it is the selected one.
    void moveSelection(int position);
    /// Tells assistive technology which segment has the keyboard.
    void tellFocusedSegment();
    /// While the header has the keyboard, lets a reader hear where the arrow points now, or that it has gone.
    void arrowTurned();
    void segmentsChanged();
    void updateAccessibilityString();

    QList<Segment> m_buttons;
    int m_selectedSegment = 0;
    int m_previousSelectedSegment = -1;
    /// Where the click that is being delivered lies.
    std::optional<double> m_clickX;
    QStringList m_allButtonsOrdered;
    QMap<QString, QString> m_configurationMenuItems;
    int m_sortArrowState = 1;
    bool m_showSortArrow = true;
    bool m_drawsBorderOutline = true;
    Color m_backgroundColorWhenSelected = Color::genericRGB8(64, 96, 175);
    Color m_backgroundColorWhenUnSelected = Color::genericRGB8(85, 85, 85);
    Color m_textColorWhenSelected = Color::genericRGB8(255, 255, 255);
    Color m_textColorWhenUnSelected = Color::genericRGB8(209, 209, 209);
    Color m_borderColor = Color::black();
};

} // namespace vmk
