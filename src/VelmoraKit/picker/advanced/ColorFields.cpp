/*
 * Builds the boxed fields that edit a colour's hex code, channels and opacity, and a gradient's
 * angle. Each field gets a binding made from a model's getter and setter: it shows what the getter
 * returns and hands finished entries to the setter. Hex text passes through a hex formatter, while
 * the numeric fields share one control and differ in their formatter and width.
 */
#include <VelmoraKit/picker/advanced/ColorFields_p.h>

#include <VelmoraKit/appearance/CPHexFormatter.h>
#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/picker/advanced/AdvancedColorPickerModel_p.h>
#include <VelmoraKit/picker/advanced/PickerPanel_p.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/graphics/Fonts.h>
#include <VelmoraKit/platform/graphics/Painting.h>

#include <QBoxLayout>

namespace vmk {

namespace {

constexpr int boxHeight = 24;
constexpr int titleSpacing = 5;
constexpr int channelWidth = 30;
// One unit more than a field, for the separator: the first three fields start at 0, 31 and 62.
constexpr int channelPitch = channelWidth + 1;

// A point less than the labels, so that the widest entries fit in the wider fonts of Linux desktops too.
void prepareField(QWidget* field, const char* name, int width)
{
    field->setObjectName(name);
    field->setFixedSize(width, boxHeight);
    field->setFont(systemFont(systemFontSize - 1));
}

NumberFormatter percentFormatter()
{
    //: percent sign
    return {.minimum = 0, .maximum = 100, .positiveSuffix = VMKit::tr("%"), .lenient = true};
}

// Ends at 359, since 360 would be a second way to write 0.
NumberFormatter angleFormatter()
{
    //: degree sign
    return {.minimum = 0, .maximum = 359, .positiveSuffix = VMKit::tr("°"), .lenient = true};
}

// Shared by the alpha field of the RGBA box and by the separate opacity field, so both edit the
// same property.
Binding<int> alphaOf(SingleColorModel* model)
{
    return model->bind(&SingleColorModel::alpha, &SingleColorModel::setAlpha);
}

QVBoxLayout* makeTitledColumn(QWidget* owner)
{
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins({});
    column->setSpacing(titleSpacing);
    // The owner is held at its layout's size hint, so a wider parent can't stretch the column.
    column->setSizeConstraint(QLayout::SetFixedSize);
    return column;
}

class HexEdit : public BoxedField<QLineEdit> {
public:
    explicit HexEdit(const Binding<QString>& code)
        : BoxedField(code.get())
    {
        setAlignment(Qt::AlignCenter);
        // A line edit doesn't own its validator; the formatter is made a child of the edit so that
        // it lives as long.
        const auto* formatter = new CPHexFormatter(false, this);
        setValidator(formatter);
        // Setting the text from code also clears the modified flag, so an update from the model is
        // not taken for typing.
        code.subscribe(this, [this](const QString& text) { setText(text); });
        // This signal also comes when the focus leaves the field. Without the check of the flag,
        // merely tabbing through would write to the model.
        connect(this, &QLineEdit::editingFinished, this, [this, code, formatter] {
            if (!isModified())
                return;
            // Text that the formatter can't turn into a value falls back to the current code, so a
            // bad entry leaves the colour as it was.
            code.set(formatter->getObjectValue(text()).value_or(code.get()));
            // Shows the code as the model now spells it, even if nothing changed there, and clears
            // the modified flag, so that losing the focus after Enter doesn't write again.
            setText(code.get());
        });
    }
};

class ChannelBox : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        drawFieldBox(this);
        QPainter painter(this);
        // The lines fall into the gaps between the fields, at x = 30, 61 and 92, and stop one unit
        // short of the box's top and bottom edges.
        for (int separator = 1; separator <= 3; ++separator)
            fill(painter, QRectF(separator * channelPitch - 1, 1, 1, boxHeight - 2), palette::border_strong());
    }
};

} // namespace

HexField::HexField(SingleColorModel* model, bool showsTitle, QWidget* parent)
    : QWidget(parent)
{
    //: Hexadecimal representation of the color
    const QString title = VMKit::tr("Hex");
    auto* field = new HexEdit(model->bind(&SingleColorModel::hexString, &SingleColorModel::setHexString));
    prepareField(field, "hexField", 70);
    field->setAccessibleName(title);
    //: tooltip for hex field
    setToolTip(VMKit::tr("Enter a hexadecimal color code"));

    QVBoxLayout* column = makeTitledColumn(this);
    if (showsTitle)
        column->addWidget(makeLabel(title));
    column->addWidget(field);
}

RGBAFields::RGBAFields(SingleColorModel* model, QWidget* parent)
    : QWidget(parent)
{
    using Model = SingleColorModel;
    auto* box = new ChannelBox;
    // The alpha field starts at 97 and is 40 wide, so it ends at 137 and leaves 8 free at the
    // right.
    box->setFixedSize(145, boxHeight);
    QHBoxLayout* letters = makeRow(0, {});

    const auto addField = [&](const char* name, const Binding<int>& value, const QString& letter,
                              const QString& toolTip) {
        // The number of letters placed so far is the index of the field being added. The order of
        // the calls below therefore matters: the fourth is alpha.
        const bool isAlpha = letters->count() == 3;
        const NumberFormatter channel{.minimum = 0, .maximum = 255};
        auto* field = withToolTip(
            new UpDownArrowTextField(value, isAlpha ? percentFormatter() : channel, Qt::AlignHCenter, box), toolTip);
        prepareField(field, name, isAlpha ? 40 : channelWidth);
        // Places the fields at 0, 31, 62 and 97; alpha stands 4 further right than the pitch alone
        // would put it. The fields are children of the box, outside any layout.
        field->move(letters->count() * channelPitch + (isAlpha ? 4 : 0), 0);
        field->setEnabled(!isAlpha || model->supportsTransparency);

        QWidget* label = makeLabel(letter);
        // As wide as the pitch, so each letter starts where its field's slot does.
        label->setFixedWidth(channelPitch);
        letters->addWidget(label);
    };
    addField("redField", model->bind(&Model::red, &Model::setRed),
             //: red
             VMKit::tr("R"),
             //: tooltip for red field
             VMKit::tr("Enter a Red value (0-255)"));
    addField("greenField", model->bind(&Model::green, &Model::setGreen),
             //: green
             VMKit::tr("G"),
             //: tooltip for green field
             VMKit::tr("Enter a Green value (0-255)"));
    addField("blueField", model->bind(&Model::blue, &Model::setBlue),
             //: blue
             VMKit::tr("B"),
             //: tooltip for blue field
             VMKit::tr("Enter a Blue value (0-255)"));
    addField("alphaField", alphaOf(model),
             //: alpha
             VMKit::tr("A"),
             //: tooltip for alpha field
             VMKit::tr("Enter opacity (percent)"));
    // Must follow the last field, because a stretch counts as a layout item too and would shift
    // the index.
    letters->addStretch();

    QVBoxLayout* column = makeTitledColumn(this);
    column->addLayout(letters);
    column->addWidget(box);
}

// Edits the angle as a whole number and follows the gradient's change signal, so it also shows
// changes made elsewhere.
AngleField::AngleField(AdvancedColorPickerModel* model, QWidget* parent)
    : BorderedUpDownArrowTextField({model, &AdvancedColorPickerModel::gradientAngleInt,
                                    &AdvancedColorPickerModel::setGradientAngleInt,
                                    &AdvancedColorPickerModel::gradientChanged},
                                   angleFormatter(), Qt::AlignLeading, parent)
{
    prepareField(this, "angleField", 44);
}

// Doesn't look at whether transparency is supported: whoever creates the field disables it where
// needed.
AlphaField::AlphaField(SingleColorModel* model, QWidget* parent)
    : BorderedUpDownArrowTextField(alphaOf(model), percentFormatter(), Qt::AlignLeading, parent)
{
    prepareField(this, "alphaField", 48);
}

} // namespace vmk
