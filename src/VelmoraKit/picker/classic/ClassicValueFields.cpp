/*
 * Shows one colour as three numbers or as a hex code, and emits colorEntered when the user edits
 * either. updateDisplayValues() is the way in: it stores the colour in sRGB and fills both views,
 * the hidden one too, so switching needs no new values. The edit handlers send what was entered
 * without storing it, so m_color changes only when updateDisplayValues() is called.
 */
#include <VelmoraKit/picker/classic/ClassicValueFields_p.h>

#include <VelmoraKit/appearance/CPHexFormatter.h>
#include <VelmoraKit/appearance/ColorAdditions.h>
#include <VelmoraKit/controls/buttons/VMKButton.h>
#include <VelmoraKit/controls/fields/NumberField.h>
#include <VelmoraKit/picker/ColorPickerStore.h>
#include <VelmoraKit/picker/classic/ClassicLook_p.h>
#include <VelmoraKit/picker/controls/BoxedField.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/graphics/Fonts.h>
#include <VelmoraKit/platform/windows/AccessibleRenewal_p.h>

#include <QHBoxLayout>
#include <QLabel>

namespace vmk {

namespace {

QHBoxLayout* makeRow(QWidget* owner, int spacing)
{
    auto* row = new QHBoxLayout(owner);
    row->setContentsMargins({});
    row->setSpacing(spacing);
    return row;
}

// The view must already have its layout from makeRow(), since the cast below is not checked.
void addField(QWidget* view, const QString& caption, QLineEdit* field, const char* name)
{
    auto* label = new QLabel(caption);
    label->setBuddy(field);
    label->setIndent(3);
    field->setObjectName(name);
    field->setAlignment(Qt::AlignCenter);
    // With the size hint ignored and a stretch of 1, the fields of a row share evenly what the
    // captions leave.
    field->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* row = static_cast<QHBoxLayout*>(view->layout());
    row->addWidget(label);
    row->addWidget(field, 1);
}

} // namespace

int floatToFixedRange(double component)
{
    // Adding a half makes the cut to int round: 0.5 gives 128. The bounds come before the
    // conversion, so 1.2 gives 255, and a negative component or NaN gives 0.
    const double value = component * 255 + 0.5;
    return value > 0 ? int(std::min(value, 255.0)) : 0;
}

ClassicValueFields::ClassicValueFields(NumberFieldDelegate* fieldDelegate, QWidget* parent)
    : QWidget(parent)
    , m_toggleValueViewBtn(new VMKButton)
    , m_rgbView(new QWidget)
    , m_hexView(new QWidget)
    , m_hexValue(new BoxedField<QLineEdit>)
{
    m_toggleValueViewBtn->setObjectName("toggleValueViewBtn");
    m_toggleValueViewBtn->setButtonType(VMKButton::ButtonType::MomentaryPushIn);
    m_toggleValueViewBtn->setCornerRadius(3);
    m_toggleValueViewBtn->setTextInset({0, 1});
    m_toggleValueViewBtn->setFont(systemFont(smallSystemFontSize));
    m_toggleValueViewBtn->setMargin(0);
    m_toggleValueViewBtn->setFixedWidth(42);
    m_toggleValueViewBtn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    connect(m_toggleValueViewBtn, &VMKButton::clicked, this, &ClassicValueFields::toggleValueViews);

    // The button's shadow needs more height than the fields.
    makeRow(m_rgbView, 3)->setContentsMargins(0, 4, 0, 4);
    makeRow(m_hexView, 3)->setContentsMargins(0, 4, 0, 4);
    // The order matters: updateDisplayValues() and rgbFieldEdited() take indexes 0, 1 and 2 as
    // red, green and blue.
    const std::pair<QString, const char*> channels[] = {
        {VMKit::tr("R"), "rValue"}, {VMKit::tr("G"), "gValue"}, {VMKit::tr("B"), "bValue"}};
    for (size_t i = 0; i < m_channels.size(); ++i) {
        m_channels[i] =
            new BoxedField<NumberField>(NumberFormatter{.minimum = 0, .maximum = 255, .allowsFloats = false});
        m_channels[i]->setDelegate(fieldDelegate);
        addField(m_rgbView, channels[i].first, m_channels[i], channels[i].second);
        connect(m_channels[i], &NumberField::valueEdited, this, &ClassicValueFields::rgbFieldEdited);
    }
    //: label of the hexadecimal color code field
    addField(m_hexView, VMKit::tr("Code"), m_hexValue, "hexValue");
    m_hexValue->setValidator(new CPHexFormatter(false, m_hexValue));
    connect(m_hexValue, &QLineEdit::editingFinished, this, &ClassicValueFields::hexFieldEdited);

    QHBoxLayout* row = makeRow(this, 0);
    row->addWidget(m_toggleValueViewBtn);
    row->addWidget(m_rgbView, 1);
    row->addWidget(m_hexView, 1);

    // Only a stored 1 selects the hex code; a value that converts to any other number selects RGB.
    showValueView(UserDefaults::standard().value(CP_KEY_DISPLAY_VALUE_VIEW).toInt() == 1);
    observeLook(this, [this] { themeDidChange(); });
    themeDidChange();
}

void ClassicValueFields::themeDidChange()
{
    const VMKThemeManager::Theme colors = themeForLookOf(this);
    m_toggleValueViewBtn->setBackgroundColor(colors->controlColor());
    m_toggleValueViewBtn->setTextColor(colors->textColor());
    // Only the caption colour is set, so the other roles are still inherited. Setting the palette
    // raises a PaletteChange that the filter of observeLook() sees, but it calls back only if the
    // look itself has changed.
    QPalette captions;
    captions.setColor(QPalette::WindowText, colors->textColor().toQColor());
    setPalette(captions);
}

bool ClassicValueFields::showsHex() const
{
    // isHidden() tells what was set on the view itself, so the answer is right even before the
    // window is shown.
    return m_rgbView->isHidden();
}

void ClassicValueFields::showValueView(bool hex)
{
    m_rgbView->setHidden(hex);
    m_hexView->setHidden(!hex);
    //: the color fields show red, green and blue
    const QString rgbTitle = VMKit::tr("RGB");
    m_toggleValueViewBtn->setTitle(hex ? VMKit::tr("Hex") : rgbTitle);
    m_toggleValueViewBtn->setToolTip(hex ? VMKit::tr("Switch to RGB") : VMKit::tr("Switch to HEX"));
    // Set, not taken from the tooltip, so that a reader hears of the change.
    m_toggleValueViewBtn->setAccessibleDescription(m_toggleValueViewBtn->toolTip());
}

void ClassicValueFields::toggleValueViews()
{
    const bool hex = !showsHex();
    showValueView(hex);
    // A reader hears of no new title from Qt 6.4, but says a control that it meets anew.
    announceAnew(m_toggleValueViewBtn);
    // The choice is saved only here, on a click, and not when the constructor restores it.
    UserDefaults::standard().setValue(CP_KEY_DISPLAY_VALUE_VIEW, hex ? 1 : 0);
}

void ClassicValueFields::updateDisplayValues(const Color& color)
{
    m_color = convertToSRGBColorSpace(color);
    m_channels[0]->setDoubleValue(floatToFixedRange(m_color.red()));
    m_channels[1]->setDoubleValue(floatToFixedRange(m_color.green()));
    m_channels[2]->setDoubleValue(floatToFixedRange(m_color.blue()));
    // setText() also clears the modified flag, so hexFieldEdited() sends nothing until the user
    // types again.
    m_hexValue->setText(hexadecimalValue(m_color));
}

void ClassicValueFields::rgbFieldEdited()
{
    // The fields round the colour, so what they show as it stands would change it.
    const std::array shown{m_color.red(), m_color.green(), m_color.blue()};
    // A red of 0.5 shows as 128, and 128 / 255 is about 0.502, so sending untouched fields would
    // shift the colour.
    bool unchanged = true;
    for (size_t channel = 0; channel < m_channels.size(); ++channel)
        unchanged = unchanged && m_channels[channel]->doubleValue() == floatToFixedRange(shown[channel]);
    if (unchanged)
        return;

    const auto component = [this](size_t channel) { return m_channels[channel]->doubleValue() / 255; };
    const Color entered = Color::rgb(component(0), component(1), component(2));
    // The clear colour shows as 0, 0, 0, and stays clear until other numbers are entered.
    const bool staysClear = isEqualToColor(m_color, Color::clear()) && isEqualToColorIgnoringAlpha(entered, m_color);
    // A copy is sent because slots receive a reference, and one that calls updateDisplayValues()
    // overwrites m_color.
    Q_EMIT colorEntered(staysClear ? Color(m_color) : entered);
}

void ClassicValueFields::hexFieldEdited()
{
    // editingFinished also comes when the field merely loses focus, with nothing typed.
    if (!m_hexValue->isModified())
        return;
    const QString typed = m_hexValue->text().toUpper();
    // Cleared before the signal, so that a slot which takes the focus away does not have the same
    // text sent twice.
    m_hexValue->setModified(false);
    // A slot may destroy this widget. If it is still there, the typed code is put back over
    // whatever the slot wrote, in capitals and with its sign: ff8800 becomes #FF8800.
    const QPointer self(this);
    Q_EMIT colorEntered(colorFromHexString(typed));
    if (self)
        m_hexValue->setText(typed.startsWith('#') ? typed : '#' + typed);
}

} // namespace vmk
