/*
 * Keeps a list of colours, shows a swatch for each with an add button after the last, and passes
 * presses on to a delegate. Adding and deleting change the list first and then go through
 * saveColorData(), which archives it, rearranges the widgets and hands the archives over. Loading
 * rearranges the widgets without that hand-over. Swatches mirror the list by position, so the list
 * must be up to date before placeSwatchesInView() runs.
 */
#include <VelmoraKit/picker/classic/CPColorSaveGrid.h>

#include <VelmoraKit/appearance/Archiving.h>
#include <VelmoraKit/controls/buttons/VMKButton.h>
#include <VelmoraKit/picker/classic/ClassicLook_p.h>
#include <VelmoraKit/platform/core/Log.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/graphics/Fonts.h>
#include <VelmoraKit/platform/graphics/Geometry.h>

#include <QPointer>

namespace vmk {

namespace {

constexpr int pitch = CPColorSwatch::pitch;

} // namespace

CPColorSaveGrid::CPColorSaveGrid(QWidget* parent)
    : QWidget(parent)
    , m_addButton(new VMKButton("+", this))
{
    m_addButton->setButtonType(VMKButton::ButtonType::MomentaryPushIn);
    m_addButton->setFont(systemFont(20, QFont::Bold));
    m_addButton->setCornerRadius(3);
    m_addButton->setMargin(0);
    m_addButton->setTextInset({0.5, -3});
    m_addButton->setButtonShadow(Shadow());
    //: add color button tooltip
    m_addButton->setToolTip(VMKit::tr("Add current color to My Colors"));
    m_addButton->setAccessibleName(m_addButton->toolTip());
    connect(m_addButton, &VMKButton::clicked, this, &CPColorSaveGrid::addButtonClicked);

    observeLook(this, [this] { updateUI(); });
    updateUI();
    placeSwatchesInView();
}

void CPColorSaveGrid::updateUI()
{
    const VMKThemeManager::Theme colors = themeForLookOf(this);
    m_addButton->setBackgroundColor(colors->topLevelBarColor());
    m_addButton->setTextColor(colors->textColor());
}

QSize CPColorSaveGrid::sizeHint() const
{
    // The add button takes a place too: 7 colours and the button fill one row, 30 high, and with 8
    // the button starts a second, which makes 54.
    const int rows = int(m_colors.size()) / CP_SWATCHES_PER_ROW + 1;
    return {CP_SWATCH_LEFT_EDGE_PADDING + pitch * CP_SWATCHES_PER_ROW, CP_SWATCH_TOP_EDGE_PADDING + pitch * rows};
}

QRect CPColorSaveGrid::frameForButton(int index) const
{
    // The last row lies as far from the bottom as the first column from the left.
    constexpr int top = CP_SWATCH_TOP_EDGE_PADDING + CP_SWATCH_PADDING - CP_SWATCH_LEFT_EDGE_PADDING;
    return {CP_SWATCH_LEFT_EDGE_PADDING + pitch * (index % CP_SWATCHES_PER_ROW),
            top + pitch * (index / CP_SWATCHES_PER_ROW), CP_SWATCH_SIZE, CP_SWATCH_SIZE};
}

// Surplus widgets go from the end and the rest are recoloured, so a swatch's index stays equal to
// its position. After the second of three colours is deleted, the third widget goes and the second
// takes the third colour.
void CPColorSaveGrid::placeSwatchesInView()
{
    // A swatch may be asking for its own deletion.
    while (m_swatches.size() > m_colors.size()) {
        m_swatches.last()->hide();
        m_swatches.takeLast()->deleteLater();
    }
    for (int i = 0; i < m_colors.size(); ++i) {
        if (i == m_swatches.size()) {
            auto* swatch = new CPColorSwatch(this);
            swatch->setDelegate(this);
            swatch->setSwatchIndex(i);
            swatch->setGeometry(frameForButton(i));
            // A child added to a parent that is already visible stays hidden until it is shown.
            swatch->show();
            m_swatches.append(swatch);
        }
        m_swatches[i]->setSwatchColor(m_colors[i]);
    }
    m_addButton->setGeometry(frameForButton(int(m_colors.size())));
    updateGeometry();
    if (m_delegate)
        m_delegate->heightChangedWithHeight(sizeHint().height());
}

void CPColorSaveGrid::loadColorData(const QList<QByteArray>& colorData)
{
    m_colors.clear();
    for (const QByteArray& data : colorData) {
        if (const auto color = unarchivedColor(data))
            m_colors.append(*color);
        else
            logLine("A saved color could not be read");
    }
    placeSwatchesInView();
}

void CPColorSaveGrid::addButtonClicked()
{
    if (!m_delegate)
        return;
    const QPointer self(this);
    const Color color = m_delegate->addNewColor();
    // The delegate's code may have destroyed the grid. A colour that is already in the list is not
    // added again.
    if (!self || m_colors.contains(color))
        return;
    m_colors.append(color);
    saveColorData();
}

void CPColorSaveGrid::colorSwatchSelected(qint64 index)
{
    // The delegate gets a copy, because it may change the list while it still uses the colour.
    if (m_delegate && index >= 0 && index < m_colors.size())
        m_delegate->gridColorSelectedWithColor(Color(m_colors[index]));
}

void CPColorSaveGrid::colorSwatchDeleted(qint64 index)
{
    if (index < 0 || index >= m_colors.size())
        return;
    m_colors.removeAt(index);
    saveColorData();
}

void CPColorSaveGrid::saveColorData()
{
    QList<QByteArray> archives;
    for (const Color& color : std::as_const(m_colors)) {
        if (const auto data = archivedDataWithObject(color))
            archives.append(*data);
    }
    // Reporting the new height runs delegate code that may destroy the grid, so the archives and a
    // weak reference to the delegate are held in locals, and no member is used afterwards.
    const Weak delegate = m_delegate;
    placeSwatchesInView();
    if (delegate)
        delegate->colorsUpdatedWithColors(archives);
}

} // namespace vmk
