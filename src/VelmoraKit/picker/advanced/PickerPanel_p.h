#pragma once

#include <VelmoraKit/picker/parts/SlimScrollArea_p.h>

class QHBoxLayout;
class QVBoxLayout;

namespace vmk {

/// The content of one of the advanced picker's popovers: a column of fixed width that is as tall as what
/// it holds, and scrolls once that is more than the frame that its balloon keeps inside. It opens with the focus
/// on its first control that is no field.
class PickerPanel : public SlimScrollArea {
public:
    explicit PickerPanel(int width, QWidget* parent = nullptr);

    QVBoxLayout* column() const { return m_column; }

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QVBoxLayout* m_column;
};

// What the picker's views are laid out with.

QWidget* makeLabel(const QString& text);
QWidget* makeHeading(const QString& text);
QWidget* makeDivider();
/// Without margins, and vertically centred. A null stands for flexible space.
QHBoxLayout* makeRow(int spacing, std::initializer_list<QWidget*> widgets);

template <class Widget>
Widget* withToolTip(Widget* widget, const QString& toolTip)
{
    widget->setToolTip(toolTip);
    if (widget->accessibleName().isEmpty())
        widget->setAccessibleName(toolTip);
    return widget;
}

} // namespace vmk
