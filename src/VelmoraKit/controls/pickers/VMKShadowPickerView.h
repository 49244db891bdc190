#pragma once

#include <VelmoraKit/controls/pickers/VMKShadowPart.h>
#include <VelmoraKit/platform/core/Weak.h>

#include <QWidget>

namespace vmk {

/// The parts of a VMKShadowPickerView, by their indexes.
enum class VMKShadowSelectionEnum {
    None = -1,
    Right,
    TopRight,
    Top,
    TopLeft,
    Left,
    BottomLeft,
    Bottom,
    BottomRight,
    Center,
};

class VMK_EXPORT VMKShadowPickerDelegate : public WeakTarget {
public:
    /// `to` is the clicked part, also when the click switched it off; `from` the first that was selected before.
    virtual void shadowSelectionChanged(int to, int from) = 0;
};

/// A grid of 3 × 3 parts for choosing where a shadow falls. They are numbered counter-clockwise from the right,
/// the centre last; -1 is no part. Rectangles, points and angles have y upward. It is worked by the mouse only.
class VMK_EXPORT VMKShadowPickerView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool controlEnabled READ controlEnabled WRITE setControlEnabled)
    Q_PROPERTY(bool allowsNoneSelected READ allowsNoneSelected WRITE setAllowsNoneSelected)
    Q_PROPERTY(bool allowsMultipleSelection READ allowsMultipleSelection WRITE setAllowsMultipleSelection)
    Q_PROPERTY(bool rotateClockwise READ rotateClockwise WRITE setRotateClockwise)
    Q_PROPERTY(bool roundedControl READ roundedControl WRITE setRoundedControl)

public:
    explicit VMKShadowPickerView(QWidget* parent = nullptr);

    VMKShadowPickerDelegate* delegate() const { return m_delegate; }
    void setDelegate(VMKShadowPickerDelegate* delegate) { m_delegate = delegate; }

    /// The same as the widget's own enabled state.
    bool controlEnabled() const { return isEnabled(); }
    void setControlEnabled(bool enabled) { setEnabled(enabled); }
    /// Lets a click switch a selected part off.
    bool allowsNoneSelected() const { return m_allowsNoneSelected; }
    void setAllowsNoneSelected(bool allows) { m_allowsNoneSelected = allows; }
    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool allows) { m_allowsMultipleSelection = allows; }
    /// Angles run clockwise from the top instead of counter-clockwise from the right.
    bool rotateClockwise() const { return m_rotateClockwise; }
    void setRotateClockwise(bool clockwise) { m_rotateClockwise = clockwise; }

    /// Outlines the parts, and shows the selected image.
    bool roundedControl() const { return m_roundedControl; }
    void setRoundedControl(bool rounded);
    /// Without colours, those of the palette and the theme are drawn.
    std::optional<Color> partColor() const { return m_partColor; }
    void setPartColor(const std::optional<Color>& color);
    std::optional<Color> selectedPartColor() const { return m_selectedPartColor; }
    void setSelectedPartColor(const std::optional<Color>& color);
    Image selectedImage() const { return m_selectedImage; }
    void setSelectedImage(const Image& image);

    /// At the present size.
    QList<VMKShadowPart> parts() const;
    /// The first of the selected parts.
    int selectedPart() const;
    /// These two tell no delegate. False when the change is refused because some part must stay selected.
    bool selectShadowPart(int index);
    bool deselectShadowPart(int index);

    /// The part that a click there would change.
    int getPositionOfModifiedPartAtPoint(const QPointF& point) const;
    /// Changes the selection as a click on that part does.
    void selectPartAtPosition(int position);

    /// Angles are radians from 0 up to 2π. That of the centre, or of no part, is 0.
    double radiansFor(double x, double y) const;
    double getAngleOfPart(int index) const;
    /// Never the centre. Halfway between two parts, the one ahead wins.
    int closestPartToAngle(double angle) const;

    QSize sizeHint() const override;

protected:
    /// A square grid whose parts lie in those cells, given as column and row from the bottom left.
    VMKShadowPickerView(int partsPerSide, const QList<QPoint>& cells, QWidget* parent);

    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    const int m_partsPerSide;
    const QList<QPoint> m_cells;
    QList<bool> m_selected;
    Weak<VMKShadowPickerDelegate> m_delegate;
    bool m_allowsNoneSelected = false;
    bool m_allowsMultipleSelection = false;
    bool m_rotateClockwise = false;
    bool m_roundedControl = false;
    std::optional<Color> m_partColor;
    std::optional<Color> m_selectedPartColor;
    Image m_selectedImage;
};

/// A grid of 2 × 2 corners, numbered counter-clockwise from the top right. Each click toggles one of them.
class VMK_EXPORT VMKCornerPicker : public VMKShadowPickerView {
    Q_OBJECT

public:
    explicit VMKCornerPicker(QWidget* parent = nullptr);
};

} // namespace vmk
