#pragma once

#include <VelmoraKit/platform/core/Binding.h>
#include <VelmoraKit/platform/graphics/Image.h>
#include <VelmoraKit/platform/graphics/Shadow.h>

#include <QWidget>

class QAbstractButton;

namespace vmk {

/// Equally wide tabs in a rounded track, the selected one on a pill. A click writes the tab's index, also
/// that of the selected one. An index outside the tabs selects none.
class VMK_EXPORT VUISegmentedControl : public QWidget {
    Q_OBJECT

public:
    struct Configuration {
        /// There is a tab for each title or, without titles, for each image. The other lists may be shorter.
        std::optional<QStringList> titles;
        /// Tinted like the titles.
        QList<Image> images;
        QStringList tooltips;
        /// The pill's gradient, from the top.
        QList<Color> selectedColors;
        /// The first is the pill's outer border, the last its inner one.
        QList<Color> selectedBorderColors;
        Color backgroundColor;
        double backgroundOpacity = 1;
        /// By default the first selected colour, else palette::text_strong().
        std::optional<Color> textColor;
        /// By default the background colour.
        std::optional<Color> selectedTextColor;
        std::optional<Color> borderColor;
        double cornerRadius = 0;
        /// Between a tab's edges and its pill.
        double padding = 0;
        /// Of the track, falling on the parent, and of the pill. Their offsets have y downward.
        std::optional<Shadow> shadow;
        std::optional<Shadow> tabShadow;
        /// A width of 0 or less leaves the width to the layout.
        QSize frame{0, 30};
    };

    VUISegmentedControl(Binding<int> selectedIndex, const Configuration& configuration, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showSelection();
    void drawPill(QPainter& painter, const QRectF& tab) const;

    Binding<int> m_selectedIndex;
    const Configuration m_configuration;
    QList<QAbstractButton*> m_tabs;
};

} // namespace vmk
