/*
 * Puts the classic picker together and carries colours between its controls and ClassicColorModel,
 * which holds the current one. Square, fields, swatches and eye-dropper hand their colour to the
 * model; its changed signal refreshes the value fields, and positionColorCursor brings slider and
 * square to the model's colour. The slider works through the square, which turns a hue and a point
 * into a colour. updateGradientsView sets the height of the gradient area, from which layOut
 * places everything below it. Calls that reach the host may end the picker, so methods that go on
 * afterwards watch themselves with a QPointer.
 */
#include <VelmoraKit/picker/classic/CPColorPickerViewController.h>

#include <VelmoraKit/appearance/Archiving.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/controls/buttons/VMKButton.h>
#include <VelmoraKit/picker/classic/ClassicColorModel_p.h>
#include <VelmoraKit/picker/classic/ClassicGradientArea_p.h>
#include <VelmoraKit/picker/classic/ClassicLook_p.h>
#include <VelmoraKit/picker/classic/ClassicValueFields_p.h>
#include <VelmoraKit/picker/parts/CPColorHueSlider.h>
#include <VelmoraKit/picker/parts/CPUtilities.h>
#include <VelmoraKit/picker/parts/EyeDropper_p.h>
#include <VelmoraKit/picker/parts/SlimScrollArea_p.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/desktop/ColorSampler.h>
#include <VelmoraKit/platform/graphics/Fonts.h>

#include <QLabel>

namespace vmk {

namespace {

using Mode = ClassicColorModel::Mode;

// From the top: the gradient area, the colour area of fixed height, My Colors.
constexpr int pickerWidth = 208;
constexpr int solidOptionHeight = 30;
constexpr int colorAreaHeight = 245;
// Saved colours that need more height than this are scrolled.
constexpr int tallestUserColors = 65;
constexpr int userColorsLeft = 4;

// In the colour area.
constexpr QRect squareFrame(11, 10, 164, 126);
constexpr QRect sliderFrame(178, 8, 27, 130);
constexpr QRect presetsFrame(5, 137, 150, 54);
constexpr QRect eyeDropperFrame(152, 139, 48, 50);
constexpr QRect valueFieldsFrame(8, 189, 189, 30);
// Closes the colour area: 224 + 21 = 245, its fixed height. Moving one means changing the other.
constexpr QRect userColorsLabelFrame(0, 224, pickerWidth, 21);

} // namespace

CPColorPickerViewController::CPColorPickerViewController(QWidget* parent)
    : ColoredBackgroundView(parent)
    , m_model(new ClassicColorModel(this))
{
    setBackgroundColor(palette::surface_low());
    setFont(systemFont(smallSystemFontSize));
    // Must come before the callbacks and connections below, which use the controls.
    makeControls();

    // The model knows no widgets and asks through these two functions. isHidden tells whether the
    // picker itself was hidden; one inside a window that is not showing does not count.
    m_model->isOutOfSight = [this] { return isHidden(); };
    m_model->selectedSwatchIndex = [this] { return m_colorSwatchGrid->selectedSwatchIndex(); };
    connect(m_model, &ClassicColorModel::changed, this, &CPColorPickerViewController::abortEditing);
    connect(m_model, &ClassicColorModel::modeChanged, this, [this] {
        // Setting the gradient height can reach the host, which may delete the picker before the
        // swatches have their turn.
        const QPointer self(this);
        positionColorCursor();
        updateGradientsView();
        if (self)
            updateSwatches();
    });
    observeLook(this, [this] { themeDidChange(); });

    // No signal has come from the model yet, so the controls are brought to its state by hand. The
    // presets wait for the first updateSwatches.
    themeDidChange();
    abortEditing();
    positionColorCursor();
    layOut();
}

// A field that loses the focus on its way out must not reach a picker that is half gone.
CPColorPickerViewController::~CPColorPickerViewController()
{
    abortEditing();
    m_gradientArea->fillInGradientControls();
}

void CPColorPickerViewController::makeControls()
{
    // Made before the colour area and so stacked beneath it: layOut lets the two overlap by 8
    // points.
    m_gradientArea = new ClassicGradientArea(m_model, &m_fieldDelegate, this);
    m_colorArea = new QWidget(this);

    m_hueColorView = new CPColorSelectionView(m_colorArea);
    m_hueColorView->setGeometry(squareFrame);
    m_hueColorView->setDelegate(this);

    m_colorSlider = new CPColorHueSlider(Qt::Vertical, m_colorArea);
    m_colorSlider->setGeometry(sliderFrame);
    //: accessibility label of the hue slider
    m_colorSlider->setAccessibleName(VMKit::tr("Hue"));
    connect(m_colorSlider, &QSlider::valueChanged, this, &CPColorPickerViewController::hueSliderChanged);
    // The hue slider has the focus when the picker opens, and Tab goes on to the square from there.
    QWidget::setTabOrder(m_colorSlider, m_hueColorView);

    m_colorSwatchGrid = new CPColorSwatchGrid(m_colorArea);
    m_colorSwatchGrid->setGeometry(presetsFrame);
    m_colorSwatchGrid->setDelegate(this);

    m_eyeDropperBtn = new VMKButton(m_colorArea);
    m_eyeDropperBtn->setObjectName("eyeDropperBtn");
    m_eyeDropperBtn->setGeometry(eyeDropperFrame);
    m_eyeDropperBtn->setButtonType(VMKButton::ButtonType::MomentaryPushIn);
    m_eyeDropperBtn->setImage(CPUtilities::imageFromBundle("eye.dropper.button"));
    m_eyeDropperBtn->setCornerRadius(3);
    showWhetherTheDesktopSamples(m_eyeDropperBtn);
    connect(m_eyeDropperBtn, &VMKButton::clicked, this, &CPColorPickerViewController::magnifierButtonPressed);

    m_valueFields = new ClassicValueFields(&m_fieldDelegate, m_colorArea);
    m_valueFields->setGeometry(valueFieldsFrame);
    connect(m_valueFields, &ClassicValueFields::colorEntered, this, [this](const Color& color) {
        // The entered colour may reach the host through the model. If the picker is still there,
        // slider and square follow, which colorSelected leaves undone.
        const QPointer self(this);
        colorSelected(color);
        if (self)
            positionColorCursor();
    });

    m_userColorsLabel = new QLabel(VMKit::tr("My Colors"), m_colorArea);
    m_userColorsLabel->setGeometry(userColorsLabelFrame);
    m_userColorsLabel->setFont(systemFont(smallSystemFontSize, QFont::DemiBold));
    // Lines the text up with the left edge of the square.
    m_userColorsLabel->setIndent(squareFrame.left());
    // Without it the band's Window colour, set in themeDidChange, would not be painted.
    m_userColorsLabel->setAutoFillBackground(true);

    m_colorSaveGrid = new CPColorSaveGrid;
    m_colorSaveGrid->setDelegate(this);
    m_userColorsArea = new SlimScrollArea(m_colorSaveGrid, this);
    // A new colour may push the button into a row that is out of view.
    connect(m_colorSaveGrid->addButton(), &VMKButton::clicked, this,
            [this] { m_userColorsArea->ensureWidgetVisible(m_colorSaveGrid->addButton()); });
}

void CPColorPickerViewController::themeDidChange()
{
    const VMKThemeManager::Theme colors = themeForLookOf(this);
    m_eyeDropperBtn->setBackgroundColor(colors->controlColor());
    m_eyeDropperBtn->setContentTintColor(colors->textColor());

    QPalette band;
    band.setColor(QPalette::WindowText, colors->textColor().toQColor());
    band.setColor(QPalette::Window, colors->darkPanelColor().toQColor());
    m_userColorsLabel->setPalette(band);
}

// A text with no number in it reads as the value that the field showed before.
bool CPColorPickerViewController::FieldDelegate::didFailToFormatString(NumberField& field, const QString& text)
{
    return ControlFormatterErrorHandler::didFailToFormatString(field, text,
                                                               Binding<double>::constant(field.doubleValue()));
}

QSize CPColorPickerViewController::sizeHint() const
{
    // With no gradients and 100 points of saved colours this is 0 + 245 + 65 = 310; with the Solid
    // option showing, 340.
    return {pickerWidth,
            m_gradientViewHeight + colorAreaHeight + std::min(m_colorSaveGrid->sizeHint().height(), tallestUserColors)};
}

void CPColorPickerViewController::layOut()
{
    const QSize size = sizeHint();
    m_gradientArea->setVisible(m_gradientViewHeight > 0);
    // The shadow of its last row falls into the margin above the square.
    m_gradientArea->setGeometry(0, 0, pickerWidth, m_gradientViewHeight + sliderFrame.top());
    m_colorArea->setGeometry(0, m_gradientViewHeight, pickerWidth, colorAreaHeight);
    // The grid gets its full height, even where the scroll area around it shows less.
    m_colorSaveGrid->resize(m_colorSaveGrid->sizeHint());
    // The corners of a QRect are both inside it, hence the - 1: the area ends exactly where the
    // picker does.
    m_userColorsArea->setGeometry(QRect(QPoint(userColorsLeft, m_gradientViewHeight + colorAreaHeight),
                                        QPoint(size.width() - 1, size.height() - 1)));
    resize(size);
    updateGeometry();
    // The popover comes last, when the picker has its new size and nothing here is left to touch.
    if (PopoverResizeDelegate* popover = popoverResizeDelegate())
        popover->resizeToSize(size);
}

QList<QByteArray> CPColorPickerViewController::defaultSwatchColorData()
{
    QList<QByteArray> archives;
    for (const Color& color : defaultSwatchColors())
        archives.append(*archivedDataWithObject(color));
    return archives;
}

int CPColorPickerViewController::floatToFixedRange(double component)
{
    // The qualified name picks the free function; without it the method would call itself without
    // end.
    return vmk::floatToFixedRange(component);
}

Color CPColorPickerViewController::getNonAliasedColor(const QImage& bitmap, const QPointF& location)
{
    // QRectF counts its far edges as inside: in an image 10 wide, x = 10 passes here, though there
    // is no such pixel. colorAt finds it missing, and the default colour is used.
    if (!QRectF(bitmap.rect()).contains(location))
        return {};
    const QPoint point(int(location.x()), int(location.y()));
    const auto colorAt = [&](int dx) -> std::optional<Color> {
        const QPoint pixel = point + QPoint(dx, 0);
        return bitmap.valid(pixel) ? std::optional<Color>(bitmap.pixelColor(pixel)) : std::nullopt;
    };
    const Color center = colorAt(0).value_or(Color());
    // An opaque pixel unlike both its neighbours is taken for the blend along an edge, and the
    // left neighbour answers for it. In a row of white, grey and black, the grey reads as white;
    // in white, white and black, the middle one stands for itself. At the left border there is no
    // neighbour to take, so the pixel keeps its own colour.
    const bool isEdge =
        center.alpha() == 1 && !isEqualToColor(center, colorAt(-1)) && !isEqualToColor(center, colorAt(1));
    return isEdge ? colorAt(-1).value_or(center) : center;
}

ColorPickerClientDelegate* CPColorPickerViewController::colorPickerDelegate() const
{
    return m_model->client;
}

void CPColorPickerViewController::setColorPickerDelegate(ColorPickerClientDelegate* client)
{
    // Drops the object on whose behalf the sampler was asked, so that a sampling begun for the
    // former client does not deliver to the new one.
    m_sampling.reset();
    m_model->client = client;
}

FrameworkUsageTracker* CPColorPickerViewController::usageTracker() const
{
    return m_model->usageTracker;
}

void CPColorPickerViewController::setUsageTracker(FrameworkUsageTracker* tracker)
{
    m_model->usageTracker = tracker;
}

int CPColorPickerViewController::colorPickerMode() const
{
    return int(m_model->colorPickerMode());
}

Color CPColorPickerViewController::currentColor() const
{
    return m_model->currentColor();
}

VMKGradient CPColorPickerViewController::vmkGradient() const
{
    return m_model->vmkGradient();
}

int CPColorPickerViewController::colorValueDisplayState() const
{
    // 1 while the fields show hex text, 0 otherwise.
    return m_valueFields->showsHex() ? 1 : 0;
}

// Once: the host's presets where it has stored some, the built-in ones for the rest.
void CPColorPickerViewController::loadPresets()
{
    const QList<Color> builtIn = defaultSwatchColors();
    // The built-in colours go in first and the stored ones over them, so places without a stored
    // colour keep the built-in one.
    m_colorSwatchGrid->setSwatchColorsFromArray({builtIn.begin(), builtIn.end()});
    if (const auto stored = ColorPickerStore(m_defaults).archives(CP_KEY_SWATCH_COLORS))
        m_colorSwatchGrid->unarchiveAndSetSwatchColorsFromArray(*stored);
    // Read back from the grid, which holds the mixture. m_presets keeps it apart from the host's
    // overrides, which later change the grid but not this list.
    for (const CPColorSwatch* swatch : m_colorSwatchGrid->swatches())
        m_presets.append(swatch->swatchColor());
}

void CPColorPickerViewController::updateSwatches()
{
    const QPointer self(this);
    // A copy on the stack, because m_model goes with the picker if one of the client's answers
    // deletes it. The answers are gathered before any control is touched.
    const Weak client = m_model->client;
    const bool shaded = client && client->displaySwatchesWithGradient();
    const QList<Color> overrides = client ? client->overrideColors() : QList<Color>();
    const bool showsTransparent = client && client->shouldShowTransparentColor();
    if (!self)
        return;

    QList<std::optional<Color>> colors(overrides.begin(), overrides.end());
    const auto clear =
        std::ranges::find_if(colors, [](const auto& color) { return isEqualToColor(color, Color::clear()); });
    // Outside Solid mode the first fully clear override becomes an empty place, and the colours
    // after it keep their positions.
    if (clear != colors.end() && m_model->colorPickerMode() != Mode::Solid)
        clear->reset();

    if (m_presets.isEmpty())
        loadPresets();
    // Overrides take the leading places and the presets fill the rest: with 3 overrides the
    // presets continue from their fourth. With more overrides than presets, mid gives nothing.
    m_colorSwatchGrid->setSwatchColorsFromArray(colors + m_presets.mid(colors.size()));
    m_colorSwatchGrid->setHasGradient(shaded);
    m_colorSwatchGrid->setShouldShowTransparentSwatch(showsTransparent);
}

void CPColorPickerViewController::updateGradientsView()
{
    const QPointer self(this);
    // The model may turn to the host here, hence the check before the mode is read.
    const bool offersGradients = m_model->adoptGradientSupport();
    if (!self)
        return;
    const bool isSolid = m_model->colorPickerMode() == Mode::Solid;
    // Three heights: nothing without gradients, a low strip in Solid mode, and the full area for a
    // gradient.
    m_gradientViewHeight = !offersGradients ? 0 : isSolid ? solidOptionHeight : int(kGradientViewHeight);
    layOut();
}

void CPColorPickerViewController::willShowColorPicker()
{
    // With no client the picker is not prepared at all, nor are the saved colours loaded.
    if (!m_model->client)
        return;
    if (const auto saved = ColorPickerStore(m_defaults).archives(CP_KEY_SWATCH_SAVED_COLORS))
        m_colorSaveGrid->loadColorData(*saved);

    showWhetherTheDesktopSamples(m_eyeDropperBtn);
    const QPointer self(this);
    m_model->open();
    if (self) {
        positionColorCursor();
        updateGradientsView();
    }
    // Both are tested again: the steps above may have deleted the picker or left the model without
    // a client. The host is told last, when the controls show the opened state.
    if (self && m_model->client)
        m_model->client->willShowColorPicker(this);
}

void CPColorPickerViewController::willCloseColorPicker()
{
    if (m_model->client)
        m_model->client->willCloseColorPicker(this);
}

void CPColorPickerViewController::didCloseColorPicker()
{
    // A marked preset does not last into the next showing.
    m_colorSwatchGrid->deselectSwatch();
}

void CPColorPickerViewController::abortEditing()
{
    // Writes the model's colour over whatever the fields hold, so text that was typed but not
    // entered is lost.
    m_valueFields->updateDisplayValues(currentColor());
}

void CPColorPickerViewController::gridColorSelectedWithColor(const Color& color)
{
    // The model may tell the host of the colour, and the host may close the picker for good.
    // finished goes out last for the same reason.
    const QPointer self(this);
    colorSwatchSelected(color);
    if (!self)
        return;
    positionColorCursor();
    Q_EMIT finished();
}

void CPColorPickerViewController::colorsUpdatedWithColors(const QList<QByteArray>& archives)
{
    QList<Color> colors;
    for (const QByteArray& archive : archives) {
        // An archive that cannot be read is left out and the others keep their order. The result
        // replaces the whole stored list.
        if (const auto color = unarchivedColor(archive))
            colors.append(*color);
    }
    ColorPickerStore(m_defaults).setSavedColors(colors);
}

void CPColorPickerViewController::heightChangedWithHeight(double)
{
    // The height passed in is not used, since layOut asks the grid for its size again.
    layOut();
}

void CPColorPickerViewController::selectionPointChanged(const QPointF&)
{
    // The view has the point already; what it lacks is the hue, which comes from the slider.
    colorSelected(m_hueColorView->currentColorForHue(m_colorSlider->doubleValue()));
}

void CPColorPickerViewController::adjustSliderFromScrollingEvent(const QWheelEvent& event)
{
    m_colorSlider->setDoubleValue(m_colorSlider->doubleValue() + CPColorSelectionView::hueStep(event));
    // Called outright, since QSlider sends valueChanged for whole-number changes alone and a small
    // turn of the wheel may not make one.
    hueSliderChanged();
}

void CPColorPickerViewController::hueSliderChanged()
{
    // The square is given the new hue first; then the same point is read again as a colour of that
    // hue. The point stays where it was.
    m_hueColorView->setBackgroundImageWithCurrentColor(currentColor(), m_colorSlider->doubleValue());
    selectionPointChanged(m_hueColorView->selectionPoint());
}

void CPColorPickerViewController::colorSelected(const Color& color)
{
    // Also when the colour stays, the fields go back to showing it.
    abortEditing();
    // Comes last, as it may reach the host. Slider and square are not moved here: they are often
    // the source of the colour, and other callers use positionColorCursor afterwards.
    m_model->updateCurrentColor(color);
}

void CPColorPickerViewController::colorSwatchSelected(const Color& color)
{
    m_model->chooseSwatch(color);
}

void CPColorPickerViewController::positionColorCursor()
{
    // A grey has no hue of its own, so the slider stays.
    const Color color = currentColor();
    if (color.saturation() > 0)
        m_colorSlider->setDoubleValue(color.hue());
    // Takes the hue from the slider and not from the colour, so a grey chosen after a blue still
    // leaves the square blue.
    m_hueColorView->setBackgroundImageWithCurrentColor(color, m_colorSlider->doubleValue());
    m_hueColorView->setSelectionPointForCurrentColor(color);
}

void CPColorPickerViewController::magnifierButtonPressed()
{
    // A fresh object for each press replaces the former one, so an earlier sampling no longer
    // counts. It goes with the picker, and that bounds the life of the handler's this.
    m_sampling = std::make_unique<QObject>();
    ColorSampler::shared().showSamplerWithSelectionHandler(
        m_sampling.get(), [this](const std::optional<Color>& color) { magnifierColorSelected(color); });
    Q_EMIT eyeDropperDidShow();
}

void CPColorPickerViewController::magnifierColorSelected(const std::optional<Color>& color)
{
    // The sampled colour may reach the host, which may delete the picker before the rest is done.
    const QPointer self(this);
    if (color)
        m_model->updateCurrentColor(*color, true);
    if (!self)
        return;
    positionColorCursor();
    // The picker hides, sampled or cancelled. Where the desktop cannot pick, the eye-dropper says so from now on.
    if (!color && !ColorSampler::shared().canSample())
        showWhetherTheDesktopSamples(m_eyeDropperBtn);
    Q_EMIT finished();
}

} // namespace vmk
