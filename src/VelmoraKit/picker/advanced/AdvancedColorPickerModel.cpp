/*
 * Keeps the solid colour, the gradient and the swatch lists of one opening, and passes changes on
 * to the client. An edit from a single-colour editor arrives in colorSelected(); one for a stop
 * goes on through setGradient(), which accepts or refuses it, sends the outcome, refreshes the
 * stop editors and signals the views. Calls to the client after start-up and saves to the store
 * run inside callHost(), whose count lets deleteWhenIdle() hold back deletion until the outermost
 * one has returned.
 */
#include <VelmoraKit/picker/advanced/AdvancedColorPickerModel_p.h>

#include <VelmoraKit/platform/core/Defer.h>

#include <limits>

namespace vmk {

namespace {

// What is no usable number counts as 0.
int wholeDegrees(double angle)
{
    // The comparison is false for NaN and infinity as well, and it guards the cast, which is
    // undefined outside the range of int. The cast drops the fraction: 45.9 gives 45 and -45.9
    // gives -45.
    return std::abs(angle) < std::numeric_limits<int>::max() ? int(angle) : 0;
}

template <class Item>
auto savedValues(const QList<Item>& items)
{
    // first() stands inside decltype and is never run, so an empty list is fine here.
    QList<std::remove_cvref_t<decltype(items.first().value())>> values;
    for (const Item& item : items) {
        if (!item.isAddButton)
            values.append(item.value());
    }
    return values;
}

} // namespace

AdvancedColorPickerModel::AdvancedColorPickerModel(ColorPickerClientDelegate* delegate,
                                                   FrameworkUsageTracker* analyticsDelegate,
                                                   const ColorPickerStore& store, QObject* parent)
    : QObject(parent)
    , m_delegate(delegate)
    , m_analyticsDelegate(analyticsDelegate)
    , m_store(store)
{
    const Color start = convertToSRGBColorSpace(m_delegate ? m_delegate->startingColor() : Color::black());
    m_supportsGradients = m_delegate && m_delegate->shouldSupportGradients();
    m_supportsTransparency = m_delegate && m_delegate->shouldShowTransparentColor();
    m_gradient = (m_delegate ? m_delegate->startingVMKGradient() : std::nullopt).value_or(VMKGradient{{start}});
    if (!std::isfinite(m_gradient.angle))
        m_gradient.angle = 0;
    m_selectedIndex = m_gradient.style == VMKGradientStyle::solid ? solidTab : gradientTab;

    // Must exist before the steps below, because setSelectedIndex() and updateColor() read the
    // solid colour from it.
    m_singleColorModel = new SingleColorModel(start, this, std::nullopt, this);
    m_singleColorModel->supportsTransparency = m_supportsTransparency;

    loadLists(m_delegate ? m_delegate->overrideColors() : QList<Color>());
    // A gradient with a single stop gets its second one here, and setGradient() sends the result,
    // so the client can hear from the model before the constructor has returned.
    addSecondColorStop();
    // A client that offers a gradient but takes none starts on the solid tab, and the switch sends
    // it the solid colour through colorSelected(). The style is then set directly, which sends
    // nothing more.
    if (!m_supportsGradients && m_selectedIndex == gradientTab) {
        setSelectedIndex(solidTab);
        m_gradient.style = VMKGradientStyle::solid;
    }
}

void AdvancedColorPickerModel::loadLists(const QList<Color>& overrideColors)
{
    for (const Color& color : overrideColors.isEmpty() ? ColorPickerStore::defaultSwatchColors() : overrideColors) {
        // Of equal colours only the first is kept, so the swatches stay in the client's order.
        if (std::ranges::none_of(m_themeColors,
                                 [&](const VUIColorItem& item) { return isEqualToColor(item.color, color); }))
            m_themeColors.emplaceBack(color);
    }

    for (const Color& color : m_store.savedColors())
        m_userColors.emplaceBack(color);
    // The clear colour only fills the add button's item; savedValues() leaves that item out when
    // the list is stored.
    m_userColors.emplaceBack(Color::clear(), true);

    for (const VMKGradient& gradient : m_store.savedGradients())
        m_myGradients.emplaceBack(gradient);
    m_myGradients.emplaceBack(VMKGradient{{Color::clear()}}, true);

    m_store.createMissingLists();
}

void AdvancedColorPickerModel::setSelectedIndex(int index)
{
    // Done before the index changes, so that whoever hears selectedIndexChanged finds both stops
    // in place. The old stops are replaced by the solid colour alone, from which the second is
    // derived.
    if (index == gradientTab && m_selectedIndex == solidTab) {
        setGradientColors({m_singleColorModel->color()});
        addSecondColorStop();
    }
    if (std::exchange(m_selectedIndex, index) == index)
        return;
    updateColor();
    Q_EMIT selectedIndexChanged();
    requestPopoverFit();
}

SingleColorModel* AdvancedColorPickerModel::singleColorModel(qsizetype index)
{
    if (index < 0 || index >= m_gradient.colors.size())
        return nullptr;
    // Editors are made in order up to the one asked for, so that an editor's place in the list is
    // its stop's number: asking for 2 first makes 0, 1 and 2. They stay when stops are removed and
    // serve again when stops come back.
    for (qsizetype stop = m_singleColorModels.size(); stop <= index; ++stop) {
        auto* editor = new SingleColorModel(m_gradient.colors[stop], this, stop, this);
        editor->supportsTransparency = m_supportsTransparency;
        editor->isGradientStop = true;
        m_singleColorModels.append(editor);
    }
    return m_singleColorModels[index];
}

void AdvancedColorPickerModel::setGradient(const VMKGradient& gradient)
{
    const VMKGradient old = m_gradient;
    const bool isRefused = !m_supportsTransparency && gradient.hasOpacity();
    if (!isRefused)
        m_gradient = gradient;
    if (!std::isfinite(m_gradient.angle))
        m_gradient.angle = 0;

    // Equal solid gradients may still differ in their stops.
    const bool stopCountChanged = m_gradient.colors.size() != old.colors.size();
    if (isRefused || stopCountChanged || m_gradient != old)
        send(m_gradient);
    // Runs after a refusal too, so that the editor whose colour was turned down is given the
    // stop's colour again. The signal below goes out in either case for the same reason.
    updateSingleColorModels();
    Q_EMIT gradientChanged();
    if (stopCountChanged)
        requestPopoverFit();
}

void AdvancedColorPickerModel::setGradientStyle(VMKGradientStyle style)
{
    if (style != gradientStyle())
        setGradient({gradientColors(), style, gradientAngle()});
}

int AdvancedColorPickerModel::gradientAngleInt() const
{
    return wholeDegrees(m_gradient.angle);
}

void AdvancedColorPickerModel::setGradientAngle(double angle)
{
    // An angle that is not finite leaves the old one standing, where wholeDegrees() would have
    // turned it into 0.
    if (std::isfinite(angle))
        setGradientAngleInt(wholeDegrees(angle));
}

void AdvancedColorPickerModel::setGradientAngleInt(int angle)
{
    // Compared in whole degrees: with 45.9 stored, setting 45 changes nothing and setting 46 does.
    if (angle != gradientAngleInt())
        setGradient({gradientColors(), gradientStyle(), double(angle)});
}

void AdvancedColorPickerModel::colorSelected(const Color& color, std::optional<qsizetype> index)
{
    // The solid editor carries no index. Its colour is already in m_singleColorModel, where
    // updateColor() picks it up.
    if (!index)
        return updateColor();
    // The editor of a stop that has gone may still be sampling.
    if (QList<Color> colors = gradientColors(); *index >= 0 && *index < colors.size()) {
        colors[*index] = color;
        setGradientColors(colors);
    }
}

void AdvancedColorPickerModel::updateColor()
{
    const Color solid = m_singleColorModel->color();
    // A client without gradients is told a single colour; one that takes them gets a gradient from
    // both tabs, with one stop from the solid tab.
    if (!m_supportsGradients) {
        callHost([&] {
            if (m_delegate)
                m_delegate->colorSelected(solid);
        });
    } else if (m_selectedIndex == solidTab) {
        send({{solid}});
    } else {
        // The gradient tab does not keep the solid style, so it turns linear first. When the style
        // was already another one, the send below is the only one.
        if (gradientStyle() == VMKGradientStyle::solid)
            setGradientStyle(VMKGradientStyle::linear);
        send(m_gradient);
    }
}

void AdvancedColorPickerModel::addSecondColorStop()
{
    if (!m_supportsGradients || m_gradient.colors.size() > 1)
        return;
    constexpr double contrast = 0.4;
    const Color base = convertToSRGBColorSpace(m_gradient.firstColor().value_or(Color::black()));
    // Moves away from the nearer extreme, which keeps the result between 0.1 and 0.9: 0.3 becomes
    // 0.7, and 0.8 becomes 0.4.
    const double brightness = base.brightness() + (base.brightness() < 0.5 ? contrast : -contrast);
    setGradientColors(gradientColors() << Color::hsb(base.hue(), base.saturation(), brightness));
}

void AdvancedColorPickerModel::updateSingleColorModels()
{
    // Either list may be the longer one: editors are made on demand, and they outlast their stops.
    for (qsizetype stop = 0; stop < std::min(m_singleColorModels.size(), m_gradient.colors.size()); ++stop)
        m_singleColorModels[stop]->adoptColor(m_gradient.colors[stop]);
}

void AdvancedColorPickerModel::setUserColors(const QList<VUIColorItem>& items)
{
    m_userColors = items;
    callHost([this] { m_store.setSavedColors(savedValues(m_userColors)); });
    Q_EMIT userColorsChanged();
}

void AdvancedColorPickerModel::setMyGradients(const QList<VUIGradientItem>& items)
{
    // Compared before the list is replaced, so that only an addition is logged, not a removal or
    // an edit in place.
    const bool grew = items.size() > m_myGradients.size();
    m_myGradients = items;
    callHost([&] {
        m_store.setSavedGradients(savedValues(m_myGradients));
        if (grew && m_analyticsDelegate)
            m_analyticsDelegate->logSharingEventWithKey("Swatch Added to My Gradients", "Gradients");
    });
    Q_EMIT myGradientsChanged();
}

void AdvancedColorPickerModel::requestPopoverFit()
{
    if (!popoverDelegate)
        return;
    // Put off so that the views can first react to the change. The delegate is tested again
    // because it may have gone by then.
    defer(this, [this] {
        if (popoverDelegate)
            popoverDelegate->popoverContentSizeChanged();
    });
}

void AdvancedColorPickerModel::send(const VMKGradient& gradient)
{
    // The gradient is captured by value, since the reference may be to m_gradient, which a client
    // can change during the call.
    callHost([this, gradient] {
        if (m_delegate)
            m_delegate->colorsSelected(gradient);
    });
}

void AdvancedColorPickerModel::callHost(const std::function<void()>& call)
{
    ++m_callsUnderWay;
    call();
    // With nested calls only the outermost brings the count to 0. If the client closes the picker
    // from within a call, deleteWhenIdle() finds a count of 1 and merely notes the owner, and the
    // deletion is asked for here.
    if (--m_callsUnderWay == 0 && m_doomedOwner)
        m_doomedOwner->deleteLater();
}

void AdvancedColorPickerModel::deleteWhenIdle(QObject* owner)
{
    // Cleared first, so that calls still to come from this model reach neither the client nor the
    // tracker while it waits to be deleted.
    m_delegate = nullptr;
    m_analyticsDelegate = nullptr;
    m_doomedOwner = owner;
    if (m_callsUnderWay == 0)
        owner->deleteLater();
}

} // namespace vmk
