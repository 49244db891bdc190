#pragma once

#include <VelmoraKit/platform/graphics/Color.h>

#include <QWidget>

namespace vmk {

/// A page indicator: a row of dots spread across the width, the current page highlighted.
class VMK_EXPORT VMKDotControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int numberOfDots READ numberOfDots WRITE setNumberOfDots)
    Q_PROPERTY(int selectedDot READ selectedDot WRITE setSelectedDot NOTIFY selectedDotChanged)
    Q_PROPERTY(vmk::Color dotEnabledColor READ dotEnabledColor WRITE setDotEnabledColor)
    Q_PROPERTY(vmk::Color dotDisabledColor READ dotDisabledColor WRITE setDotDisabledColor)
    Q_PROPERTY(double dotSize READ dotSize WRITE setDotSize)
    Q_PROPERTY(double sidePadding READ sidePadding WRITE setSidePadding)

public:
    explicit VMKDotControl(QWidget* parent = nullptr);

    int numberOfDots() const { return m_numberOfDots; }
    void setNumberOfDots(int count);

    /// Counted from the left. An index outside the row highlights no dot.
    int selectedDot() const { return m_selectedDot; }
    void setSelectedDot(int index);

    /// The colour of the current dot.
    Color dotEnabledColor() const { return m_dotEnabledColor; }
    void setDotEnabledColor(const Color& color);
    /// The colour of all the others.
    Color dotDisabledColor() const { return m_dotDisabledColor; }
    void setDotDisabledColor(const Color& color);

    double dotSize() const { return m_dotSize; }
    void setDotSize(double diameter);
    /// The room left free at each end of the row.
    double sidePadding() const { return m_sidePadding; }
    void setSidePadding(double padding);

    QRectF dotRect(int index) const;

    /// Leaves a dot's width between neighbours.
    QSize sizeHint() const override;

Q_SIGNALS:
    void selectedDotChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_numberOfDots = 2;
    int m_selectedDot = 0;
    Color m_dotEnabledColor = Qt::blue;
    Color m_dotDisabledColor = Color::gray(0.5);
    double m_dotSize = 10;
    double m_sidePadding = 5;
};

} // namespace vmk
