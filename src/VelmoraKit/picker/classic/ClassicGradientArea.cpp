/*
 * Lays out three fixed rows over one model and keeps nothing of the colour itself. What the user
 * does goes to the model as a call, and the model's changed signal, like a change of theme, leads
 * to fillInGradientControls(), which rewrites the controls from the model. The constructor
 * therefore has to make the dropdown, the buttons, the bar and the angle row before its first
 * fill, which uses them all.
 */
#include <VelmoraKit/picker/classic/ClassicGradientArea_p.h>

#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/appearance/themes/VMKThemeManager.h>
#include <VelmoraKit/controls/buttons/VMKButton.h>
#include <VelmoraKit/controls/fields/NumberField.h>
#include <VelmoraKit/controls/views/GradientBackgroundView.h>
#include <VelmoraKit/picker/classic/ClassicColorModel_p.h>
#include <VelmoraKit/picker/controls/BoxedField.h>
#include <VelmoraKit/picker/parts/CPColorHueSlider.h>
#include <VelmoraKit/picker/parts/PickerPopUp_p.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QHBoxLayout>
#include <QLabel>

namespace vmk {

namespace {

using Mode = ClassicColorModel::Mode;

// Three rows between the picker's side margins.
constexpr int left = 11;
// An x coordinate like left, not a margin: the rows are 197 - 11 = 186 wide.
constexpr int right = 197;
constexpr int rowHeight = 22;
// The tops of the rows. At 22 high they cover 8 to 30, 42 to 64 and 75 to 97, and the colour
// buttons, grown by shadowRoom to 40 to 66, still touch neither neighbour.
constexpr int optionRow = 8;
constexpr int endsRow = 42;
constexpr int angleRow = 75;
constexpr int styleButtonWidth = 28;
constexpr int shadowRoom = 2;
constexpr int largestAngle = 359;

Image styleImage(VMKGradientStyle style)
{
    // The painter function holds the style by value, so it can outlive this call, and it resolves
    // its colours for the appearance it is given at each drawing.
    return {{14, 14}, [style](QPainter& painter, const QRectF& rect, Appearance appearance) {
                const Color ink = palette::text_strong().resolved(appearance);
                // The inset leaves a tile 13 wide, so a radius of 7 spans more than half a side
                // and asks for a circle, while 3 only rounds the corners.
                const QPainterPath tile = roundedRectPath(inset(rect, 0.5), style == VMKGradientStyle::radial ? 7 : 3);
                VMKGradient{{ink, ink.withAlpha(0)}, style}.drawInPath(painter, tile);
                stroke(painter, tile, palette::text_weak().resolved(appearance));
            }};
}

// The slider has no parent yet; the row layout in makeAngleView() gives it one.
QSlider* makeAngleSlider()
{
    constexpr QSizeF trackSize(96, 4);
    const Image track(trackSize, [](QPainter& painter, const QRectF& rect, Appearance appearance) {
        fill(painter, roundedRectPath(rect, rect.height() / 2),
             palette::slider_track_base_hover().resolved(appearance));
    });
    auto* slider = new CPColorHueSlider(Qt::Horizontal);
    slider->setCell({.barImage = track,
                     .knobColor = Color::white(),
                     .knobFillColor = palette::slider_track_fill(),
                     .length = trackSize.width() / 2,
                     .knobSize = 14});
    slider->setRange(0, largestAngle);
    //: How assistive technology reads a gradient angle slider's value
    slider->setSpokenScale(largestAngle, VMKit::tr("%lld°"));
    slider->setSingleStep(1);
    // From 0, seven page steps reach 315, and the eighth stops at 359, where the range ends.
    slider->setPageStep(45);
    return slider;
}

// Only the outline tells which end is being edited. Its colour is read from the theme at each
// call, so a new theme needs another call.
void configureButton(VMKButton* button, const Color& color, bool isSelected)
{
    button->setBackgroundColor(color);
    button->setStrokeWidth(isSelected ? 2 : 1);
    button->setStrokeColor(isSelected ? theme().pixoraBlueColor() : Color::white());
}

} // namespace

ClassicGradientArea::ClassicGradientArea(ClassicColorModel* model, NumberFieldDelegate* fieldDelegate, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_colorOptionDropdown(new PickerPopUp(this))
    , m_gradientBar(new GradientBackgroundView(this))
{
    m_colorOptionDropdown->setObjectName("colorOptionDropdown");
    m_colorOptionDropdown->addItems({VMKit::tr("Solid"), VMKit::tr("Gradient")});
    // QComboBox emits activated only for the user's choice, so fillInGradientControls() can set
    // the index without calling back into the model. The model is the context of the connection,
    // which ends with it.
    connect(m_colorOptionDropdown, &QComboBox::activated, m_model,
            [model](int item) { model->chooseGradient(item != 0); });

    // The two buttons end at the right edge with 4 between them: linear covers 137 to 165, radial
    // 169 to 197.
    m_linearButton = makeStyleButton("linearButton", VMKit::tr("Linear"), right - 2 * styleButtonWidth - 4,
                                     VMKGradientStyle::linear);
    m_radialButton =
        makeStyleButton("radialButton", VMKit::tr("Radial"), right - styleButtonWidth, VMKGradientStyle::radial);

    //: tooltip for the button that edits the first color of a gradient
    m_primaryColorButton = makeColorButton("primaryColorButton", VMKit::tr("Edit the first color"), left);
    //: tooltip for the button that edits the last color of a gradient
    m_secondaryColorButton =
        makeColorButton("secondaryColorButton", VMKit::tr("Edit the last color"), right - rowHeight);
    connect(m_primaryColorButton, &VMKButton::clicked, m_model,
            [model] { model->updateColorPickerMode(Mode::FirstColor); });
    connect(m_secondaryColorButton, &VMKButton::clicked, m_model,
            [model] { model->updateColorPickerMode(Mode::LastColor); });
    // The bar runs from the centre of one colour button to the centre of the other, 22 to 186. It
    // was created before them, so they are stacked above its ends.
    m_gradientBar->setGeometry(left + rowHeight / 2, endsRow + 6, right - left - rowHeight, rowHeight - 12);

    makeAngleView(fieldDelegate);

    connect(m_model, &ClassicColorModel::changed, this, &ClassicGradientArea::fillInGradientControls);
    observeTheme(this, [this] { fillInGradientControls(); });
    fillInGradientControls();
}

VMKButton* ClassicGradientArea::makeColorButton(const char* name, const QString& toolTip, int x)
{
    auto* button = new VMKButton(this);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    button->setButtonType(VMKButton::ButtonType::MomentaryPushIn);
    button->setButtonShadow(Shadow{Color::black(), shadowRoom, {0, 0}});
    // The negative inset grows the widget by shadowRoom on each side to leave space for the
    // shadow: at x = 11 it starts at 9 and is 26 wide.
    button->setGeometry(inset(QRectF(x, endsRow, rowHeight, rowHeight), -shadowRoom).toRect());
    // Half of the width just set, 13 for 26, makes the button round, so the geometry has to come
    // first.
    button->setCornerRadius(button->width() / 2.0);
    return button;
}

VMKButton* ClassicGradientArea::makeStyleButton(const char* name, const QString& toolTip, int x, VMKGradientStyle style)
{
    auto* button = new VMKButton(this);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    button->setImage(styleImage(style));
    button->setBackgroundColor(Color::clear());
    button->setBackgroundAlternateColor(palette::border_medium());
    button->setHasShadow(false);
    button->setCornerRadius(3);
    button->setGeometry(x, optionRow, styleButtonWidth, rowHeight);
    connect(button, &VMKButton::clicked, m_model, [this, style] { m_model->chooseStyle(style); });
    return button;
}

void ClassicGradientArea::makeAngleView(NumberFieldDelegate* fieldDelegate)
{
    m_angleControl = makeAngleSlider();
    m_angleControl->setObjectName("angleControl");
    // valueChanged also fires when code sets the value, which is why fillInGradientControls()
    // blocks it.
    connect(m_angleControl, &QSlider::valueChanged, m_model, &ClassicColorModel::chooseAngle);

    m_angleField = new BoxedField<NumberField>(NumberFormatter{.minimum = 0,
                                                               .maximum = largestAngle,
                                                               .allowsFloats = false,
                                                               .positiveSuffix = VMKit::tr("°"),
                                                               .lenient = true});
    m_angleField->setObjectName("angleField");
    //: accessibility label of the gradient angle field
    m_angleField->setAccessibleName(VMKit::tr("Angle in degrees"));
    m_angleField->setDelegate(fieldDelegate);
    m_angleField->setAlignment(Qt::AlignCenter);
    m_angleField->setFixedSize(42, rowHeight);
    connect(m_angleField, &NumberField::valueEdited, this, [this](double entered) {
        // An entry of 400 becomes 359. The field is rewritten here, so it shows the clamped number
        // even if the model reports no change. The model comes last because its client may react
        // in any way, and no member is used after that.
        const double angle = std::clamp<double>(entered, 0, largestAngle);
        m_angleField->setDoubleValue(angle);
        m_model->chooseAngle(angle);
    });

    //: label of the gradient angle slider
    auto* label = new QLabel(VMKit::tr("Angle"));
    label->setBuddy(m_angleControl);

    m_gradientAngleView = new QWidget(this);
    m_gradientAngleView->setObjectName("gradientAngleView");
    m_gradientAngleView->setGeometry(left, angleRow, right - left, rowHeight);
    auto* row = new QHBoxLayout(m_gradientAngleView);
    row->setContentsMargins({});
    row->setSpacing(8);
    // Adding the widgets to the layout makes them children of m_gradientAngleView, which then owns
    // them and hides them as one.
    row->addWidget(label);
    row->addWidget(m_angleControl);
    row->addWidget(m_angleField);
}

void ClassicGradientArea::fillInGradientControls()
{
    const Mode mode = m_model->colorPickerMode();
    // A reference into the model, so nothing below may make the model change its gradient.
    const VMKGradient& gradient = m_model->vmkGradient();
    const bool editsGradient = mode != Mode::Solid;

    m_colorOptionDropdown->setCurrentIndex(editsGradient ? 1 : 0);
    // Beside the style buttons the dropdown is 137 - 8 - 11 = 118 wide; alone it takes the full
    // 186.
    m_colorOptionDropdown->setGeometry(left, optionRow, (editsGradient ? m_linearButton->x() - 8 : right) - left,
                                       rowHeight);
    for (QWidget* control : std::initializer_list<QWidget*>{m_gradientBar, m_primaryColorButton, m_secondaryColorButton,
                                                            m_linearButton, m_radialButton})
        control->setVisible(editsGradient);
    m_gradientAngleView->setVisible(editsGradient && gradient.style == VMKGradientStyle::linear);

    // The model keeps at least two colours, so first and last exist. Colours between them are not
    // passed to the bar.
    m_gradientBar->setLeftColor(gradient.colors.first());
    m_gradientBar->setRightColor(m_model->lastColor());
    configureButton(m_primaryColorButton, gradient.colors.first(), mode == Mode::FirstColor);
    configureButton(m_secondaryColorButton, m_model->lastColor(), mode == Mode::LastColor);
    // They exclude each other, which makes them radio buttons to assistive technology, and a solid gradient checks
    // neither, which an exclusive pair would not allow.
    for (VMKButton* button : {m_linearButton, m_radialButton})
        button->setAutoExclusive(false);
    m_linearButton->setChecked(gradient.style == VMKGradientStyle::linear);
    m_radialButton->setChecked(gradient.style == VMKGradientStyle::radial);
    for (VMKButton* button : {m_linearButton, m_radialButton})
        button->setAutoExclusive(true);

    // Without this, an angle of 45.7 would set the slider to 45, whose signal would send 45 to the
    // model as if the user had chosen it.
    const QSignalBlocker quiet(m_angleControl);
    // The bounds are applied before the conversion to int: 400 gives 359, and a negative angle or
    // NaN gives 0. The field below receives the angle as it is.
    m_angleControl->setValue(gradient.angle > 0 ? int(std::min<double>(gradient.angle, largestAngle)) : 0);
    m_angleField->setDoubleValue(gradient.angle);
}

} // namespace vmk
