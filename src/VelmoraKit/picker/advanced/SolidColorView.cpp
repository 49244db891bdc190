/*
 * Builds the editor of one colour as a column: colour square, eye-dropper and sliders, value
 * fields, then two palettes. The view holds no colour itself. The square and the sliders are bound
 * to getter and setter pairs of one SingleColorModel, so an edit in one of them goes through a
 * setter there, and the model's changed signal brings the others up to date without their knowing
 * each other. The palettes write their choice to the same model but take their lists from
 * AdvancedColorPickerModel.
 */
#include <VelmoraKit/picker/advanced/SolidColorView_p.h>

#include <VelmoraKit/appearance/Images.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/components/ViewShadow.h>
#include <VelmoraKit/picker/advanced/AdvancedColorPickerModel_p.h>
#include <VelmoraKit/picker/advanced/ColorAdapters_p.h>
#include <VelmoraKit/picker/advanced/ColorFields_p.h>
#include <VelmoraKit/picker/advanced/Palletes_p.h>
#include <VelmoraKit/picker/advanced/PickerPanel_p.h>
#include <VelmoraKit/picker/parts/EyeDropper_p.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/graphics/FocusRing.h>
#include <VelmoraKit/platform/graphics/NamedImages.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QAbstractButton>
#include <QBoxLayout>
#include <QToolTip>

namespace vmk {

namespace {

// The slider row fills the same width as the square: 36 for the eye-dropper, 10 between and 184
// for the sliders make 230.
constexpr QSize squareSize(230, 120);
constexpr QSize sliderSize(184, 10);

class EyeDropperButton : public QAbstractButton {
public:
    EyeDropperButton()
    {
        setObjectName("eyeDropperButton");
        setFixedSize(36, 36);
        // Tab reaches the button but a click does not give it the focus, so a field in use keeps
        // it.
        setFocusPolicy(Qt::TabFocus);
        // The outline goes along as a function, the same one that paintEvent fills, so shadow and
        // button share one shape.
        shadow(this, Swatch::shadow(), outline);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        fill(painter, outline(rect()),
             isDown() ? palette::button_secondary_fill_active() : palette::button_secondary_fill_base_stop());
        // Disabled where the desktop offers no colour picking.
        painter.setOpacity(isEnabled() ? 1 : disabledOpacity);
        m_image.draw(painter, centered({16, 16}, QRectF(rect()).center()));
        // The lowered opacity is meant for the icon alone; the focus ring would inherit it.
        painter.setOpacity(1);
        drawFocusRing(painter, this, rect(), cornerRadius);
    }

private:
    static constexpr double cornerRadius = 6;
    static constexpr double disabledOpacity = 0.35;
    static QPainterPath outline(const QRectF& rect)
    {
        return roundedRectPath(rect, cornerRadius, CornerStyle::Continuous);
    }

    const Image m_image = imageTinted(bundleImage("eye.dropper"), palette::text_strong());
};

QLayout* makeSliderRow(SingleColorModel* color, bool withOpacity)
{
    using Model = SingleColorModel;
    auto* eyeDropper = new EyeDropperButton;
    showWhetherTheDesktopSamples(eyeDropper);
    QObject::connect(eyeDropper, &QAbstractButton::clicked, color, &Model::showEyeDropper);
    // The button is the context of this connection, since the lambda holds a bare pointer to it
    // and the model may outlive the view.
    QObject::connect(color, &Model::eyeDropperCannotSample, eyeDropper, [eyeDropper] {
        // Comes before the tip is shown, because the next line reads the text from the button.
        showWhetherTheDesktopSamples(eyeDropper);
        QToolTip::showText(eyeDropper->mapToGlobal(eyeDropper->rect().center()), eyeDropper->toolTip(), eyeDropper);
    });

    auto* sliders = new QVBoxLayout;
    sliders->setSpacing(0);
    sliders->setAlignment(Qt::AlignVCenter);
    auto* hue = new HueSliderAdapter(color->bind(&Model::hue, &Model::setHue), sliderSize);
    hue->setObjectName("hueSlider");
    //: tooltip for hue slider
    sliders->addWidget(withToolTip(hue, VMKit::tr("Drag to adjust palette above")));
    // Read once, while the row is built: a later change of the setting neither adds nor removes
    // the slider.
    if (withOpacity) {
        // Takes two bindings: the percentage that it sets, and the colour itself. setAlpha leaves
        // the colour's channels alone.
        auto* opacity = new OpacitySliderAdapter(color->bind(&Model::alpha, &Model::setAlpha),
                                                 color->bind(&Model::color, &Model::setColor), sliderSize);
        opacity->setObjectName("opacitySlider");
        //: tooltip for opacity slider
        sliders->addWidget(withToolTip(opacity, VMKit::tr("Drag to adjust opacity")));
    }

    QHBoxLayout* row = makeRow(10, {eyeDropper});
    row->addLayout(sliders);
    return row;
}

} // namespace

SolidColorView::SolidColorView(AdvancedColorPickerModel* model, SingleColorModel* color, QWidget* parent)
    : QWidget(parent)
{
    using Model = AdvancedColorPickerModel;
    auto* column = new QVBoxLayout(this);

    // The hue is bound apart from the colour, because a grey or black has none: the model keeps
    // the last one, and the square can go on using it.
    auto* square =
        new CPColorSelectionViewAdapter(squareSize, color->bind(&SingleColorModel::color, &SingleColorModel::setColor),
                                        color->bind(&SingleColorModel::hue, &SingleColorModel::setHue));
    //: tooltip for color area
    column->addWidget(withToolTip(square, VMKit::tr("Click to select a color")));
    column->addLayout(makeSliderRow(color, model->supportsTransparency()));
    column->addLayout(makeRow(0, {new HexField(color, true), nullptr, new RGBAFields(color)}));
    column->addWidget(makeDivider());

    // The heading doubles as the accessible name. The theme colours come as a constant, read once
    // here, while the user's colours can be written back and are followed through
    // userColorsChanged.
    const auto addPalette = [&](const char* name, const QString& heading, const Binding<QList<VUIColorItem>>& items,
                                bool allowsDeleting) {
        auto* grid = new VUIColorPallete(items, color, allowsDeleting);
        grid->setObjectName(name);
        grid->setAccessibleName(heading);
        column->addWidget(makeHeading(heading));
        grid->addTo(column);
    };
    //: theme colors
    addPalette("themeColors", VMKit::tr("Theme Colors"), Binding<QList<VUIColorItem>>::constant(model->themeColors()),
               false);
    //: saved colors
    addPalette("userColors", VMKit::tr("My Colors"),
               {model, &Model::userColors, &Model::setUserColors, &Model::userColorsChanged}, true);
}

} // namespace vmk
