/*
 * Stacks the tab control over one editor at a time and swaps editors when the model's selected tab
 * changes. The tabs write the index to the model, and the model's signal drives
 * showSelectedEditor(), which builds an editor the first time it is needed and hides the other.
 * The constructor calls it once itself, as no signal announces the starting tab.
 */
#include <VelmoraKit/picker/advanced/AdvancedColorPicker_p.h>

#include <VelmoraKit/appearance/Palette.h>
#include <VelmoraKit/picker/advanced/GradientColorView_p.h>
#include <VelmoraKit/picker/advanced/SolidColorView_p.h>
#include <VelmoraKit/picker/controls/VUISegmentedControl.h>
#include <VelmoraKit/platform/core/Strings.h>

#include <QBoxLayout>

namespace vmk {

namespace {

using Model = AdvancedColorPickerModel;

constexpr int spacing = 10;

QWidget* makeTabs(Model* model)
{
    return new VUISegmentedControl(
        {model, &Model::selectedIndex, &Model::setSelectedIndex, &Model::selectedIndexChanged},
        {
            .titles = QStringList{VMKit::tr("Solid"), VMKit::tr("Gradient")},
            .selectedColors = {palette::text_strong()},
            .backgroundColor = palette::surface_middle(),
            .cornerRadius = 8,
            .padding = 4,
            .frame = {0, 30},
        });
}

} // namespace

AdvancedColorPicker::AdvancedColorPicker(std::unique_ptr<Model> model, int width, QWidget* parent)
    : PickerPanel(width, parent)
    , m_model(model.release())
{
    // As the youngest child the model outlives the views.
    m_model->setParent(this);

    // The editors bring the other margins themselves, since their shadows fall there.
    column()->setContentsMargins(0, hPadding, 0, 0);
    column()->setSpacing(spacing);
    // Without gradients the model has already put itself on the solid tab, so there is nothing to
    // choose between.
    if (m_model->supportsGradients()) {
        QHBoxLayout* tabs = makeRow(0, {makeTabs(m_model)});
        tabs->setContentsMargins(hPadding, 0, hPadding, 0);
        column()->addLayout(tabs);
    }
    connect(m_model, &Model::selectedIndexChanged, this, &AdvancedColorPicker::showSelectedEditor);
    showSelectedEditor();
}

void AdvancedColorPicker::showSelectedEditor()
{
    const bool solid = m_model->selectedIndex() == Model::solidTab;
    // A reference to the member itself, so that the editor made below is remembered and found
    // again at the next switch.
    QWidget*& shown = solid ? m_solidView : m_gradientView;
    if (!shown) {
        if (solid)
            shown = new SolidColorView(m_model, m_model->singleColorModel());
        else
            shown = new GradientColorView(m_model);
        shown->layout()->setContentsMargins(hPadding, 0, hPadding, hPadding);
        shown->layout()->setSpacing(spacing);
        column()->addWidget(shown, 0, Qt::AlignTop);
    }
    if (QWidget* other = solid ? m_gradientView : m_solidView) {
        // Hiding a widget that holds the focus makes Qt pass it on along the focus chain, so the
        // picker takes it first. The old editor is hidden before the new one is shown, so the
        // column never has to fit both.
        if (other->isAncestorOf(focusWidget()))
            setFocus();
        other->hide();
    }
    shown->show();
}

} // namespace vmk
