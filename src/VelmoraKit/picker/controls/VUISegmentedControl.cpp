/*
 * Lays checkable tabs side by side over a track, and paints the track, the pill and the border
 * beneath them. The bound index holds the selection: a click writes it to the binding, whose
 * subscription has showSelection() check the matching tab and repaint the pill. A tab's place in
 * m_tabs is its index, on which the clicks, the layout and the pill rely.
 */
#include <VelmoraKit/picker/controls/VUISegmentedControl.h>

#include <VelmoraKit/appearance/Images.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/components/RoundedCorners.h>
#include <VelmoraKit/components/ViewShadow.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/graphics/FocusRing.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QAbstractButton>

namespace vmk {

namespace {

using Configuration = VUISegmentedControl::Configuration;

QPainterPath continuous(const QRectF& rect, double radius)
{
    return roundedRectPath(rect, radius, CornerStyle::Continuous);
}

// A tab's image and title. The pill is the control's to paint, since its shadow may reach the next tab.
class VUISegmentedControlCell : public QAbstractButton {
public:
    VUISegmentedControlCell(const Configuration& look, int index, QWidget* parent)
        : QAbstractButton(parent)
        , m_title(look.titles.value_or(QStringList()).value(index))
        , m_image(look.images.value(index))
        , m_textColor(look.textColor.value_or(look.selectedColors.value(0, palette::text_strong())))
        , m_selectedTextColor(look.selectedTextColor.value_or(look.backgroundColor))
        , m_cornerRadius(look.cornerRadius)
    {
        setCheckable(true);
        // One choice of several: assistive technology sees a radio button, and the arrows choose another.
        setAutoExclusive(true);
        setFocusPolicy(Qt::TabFocus);
        setToolTip(plainToolTip(look.tooltips.value(index)));
        // A tab that shows only an image is read out by its tooltip.
        setAccessibleName(m_title.isEmpty() ? look.tooltips.value(index) : m_title);
    }

    QSize sizeHint() const override
    {
        return {qCeil(m_image.size().width()) + fontMetrics().horizontalAdvance(m_title), 0};
    }

protected:
    // A click must not check the tab by itself: clicked() still comes, and the tab is checked once
    // the binding reports the index.
    void nextCheckState() override {}

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setOpacity(isEnabled() ? 1 : 0.5);
        const Color color = isChecked() ? m_selectedTextColor : m_textColor;
        const QSizeF imageSize = m_image.size();
        // In a tab of 100, an image of 16 and a title of 40 start at 22. Where they don't fit they
        // start at 0, and the title is elided.
        const int left = std::max(0, (width() - sizeHint().width()) / 2);
        imageTinted(m_image, color)
            .draw(painter, {QPointF(left, std::round((height() - imageSize.height()) / 2)), imageSize});

        const QRect titleRect = rect().adjusted(left + qCeil(imageSize.width()), 0, 1, 0);
        painter.setPen(color.toQColor(this));
        painter.drawText(titleRect, Qt::AlignVCenter | Qt::TextSingleLine,
                         fontMetrics().elidedText(m_title, Qt::ElideRight, titleRect.width()));
        drawFocusRing(painter, this, rect(), m_cornerRadius);
    }

private:
    const QString m_title;
    const Image m_image;
    const Color m_textColor;
    const Color m_selectedTextColor;
    const double m_cornerRadius;
};

} // namespace

VUISegmentedControl::VUISegmentedControl(Binding<int> selectedIndex, const Configuration& look, QWidget* parent)
    : QWidget(parent)
    , m_selectedIndex(std::move(selectedIndex))
    , m_configuration(look)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(std::max(0, look.frame.height()));
    if (look.frame.width() > 0)
        setFixedWidth(look.frame.width());
    shadow(this, look.shadow, [radius = look.cornerRadius](const QRectF& rect) { return continuous(rect, radius); });

    for (int index = 0; index < (look.titles ? look.titles->size() : look.images.size()); ++index) {
        m_tabs.append(new VUISegmentedControlCell(look, index, this));
        // clicked() comes also from the checked tab but not from setChecked(), so showSelection()
        // doesn't write back to the binding.
        connect(m_tabs.last(), &QAbstractButton::clicked, this, [this, index] { m_selectedIndex.set(index); });
    }
    m_selectedIndex.subscribe(this, [this](int) { showSelection(); });
    showSelection();
}

void VUISegmentedControl::showSelection()
{
    const int selected = m_selectedIndex.get();
    // None is checked where the selection lies beyond the tabs.
    // Tab enters the pair at the checked one, as with radio buttons; the arrows reach the others.
    const bool anyChecked = selected >= 0 && selected < m_tabs.size();
    for (int index = 0; index < m_tabs.size(); ++index) {
        // Qt refuses to uncheck the checked button of an exclusive group, so without this a change
        // from 1 to -1 would leave tab 1 checked.
        m_tabs[index]->setAutoExclusive(false);
        m_tabs[index]->setChecked(index == selected);
        m_tabs[index]->setAutoExclusive(true);
        m_tabs[index]->setFocusPolicy(index == selected || (!anyChecked && index == 0) ? Qt::TabFocus : Qt::NoFocus);
    }
    update();
}

QSize VUISegmentedControl::sizeHint() const
{
    constexpr int air = 24;
    int widest = 0;
    for (const QAbstractButton* tab : m_tabs)
        widest = std::max(widest, tab->sizeHint().width());
    // The widest tab sets the width for all: three tabs of at most 56 ask for (56 + 24) * 3 = 240.
    return {(widest + air) * int(m_tabs.size()), m_configuration.frame.height()};
}

void VUISegmentedControl::resizeEvent(QResizeEvent*)
{
    // Edges are rounded down, not widths, so the tabs meet without a gap and end at the control's
    // edge: 100 over three tabs gives 0, 33, 66 and 100. Without tabs the loop doesn't call this,
    // so nothing is divided by 0.
    const auto left = [this](int index) { return index * width() / int(m_tabs.size()); };
    for (int index = 0; index < m_tabs.size(); ++index)
        m_tabs[index]->setGeometry(left(index), 0, left(index + 1) - left(index), height());
}

void VUISegmentedControl::paintEvent(QPaintEvent*)
{
    const Configuration& look = m_configuration;
    QPainter painter(this);
    painter.setOpacity(look.backgroundOpacity);
    fill(painter, continuous(rect(), look.cornerRadius), look.backgroundColor);
    // This replaces the track's opacity instead of multiplying it, so a disabled control dims its
    // pill and border, as the tabs do their content, but not its track.
    painter.setOpacity(isEnabled() ? 1 : 0.5);

    // An index outside the list, also a negative one, gives null here and so no pill.
    if (const QAbstractButton* selected = m_tabs.value(m_selectedIndex.get()))
        drawPill(painter, selected->geometry());
    // Half the line's width inward, so that the whole line falls within the widget.
    if (look.borderColor)
        stroke(painter, continuous(inset(rect(), 0.25), look.cornerRadius - 0.25), *look.borderColor, 0.5);
}

void VUISegmentedControl::drawPill(QPainter& painter, const QRectF& tab) const
{
    const Configuration& look = m_configuration;
    const QRectF pill = inset(tab, look.padding);
    if (!pill.isValid())
        return;

    // A single colour serves as both borders. An empty list gives default colours, which are then
    // not drawn.
    const QList<Color>& borderColors = look.selectedBorderColors;
    const BorderedRoundedRectangle borders{borderColors.value(0), borderColors.value(borderColors.size() - 1),
                                           look.cornerRadius - look.padding / 2};
    // Drawn first, so that the gradient covers what lies under the pill.
    if (look.tabShadow && !look.selectedColors.isEmpty())
        drawShadow(painter, borders.path(pill), withDownwardOffset(*look.tabShadow));
    VMKGradient{look.selectedColors, VMKGradientStyle::linear}.drawInPath(painter, borders.path(pill));
    if (!borderColors.isEmpty())
        borders.drawBorders(painter, pill, effectiveAppearance(this));
}

} // namespace vmk
