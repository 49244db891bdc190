/*
 * Connects the swatch grid to lists of colours or gradients and paints both kinds of swatch. One
 * template serves both: it turns the items into swatches whenever the list changes, and turns the
 * grid's clicks and deletions, which arrive as indexes, into a new current value or a new list.
 * The grid is not altered directly after a click; it is filled again when the list's binding
 * reports the change.
 */
#include <VelmoraKit/picker/advanced/Palletes_p.h>

#include <VelmoraKit/picker/advanced/SingleColorModel_p.h>
#include <VelmoraKit/platform/core/Strings.h>
#include <VelmoraKit/platform/graphics/Painting.h>

namespace vmk {

namespace {

Swatch swatchFor(const VUIColorItem& item)
{
    if (!item.isAddButton)
        return {item.color, colorToolTip(item.color)};
    //: tooltip for add color button
    return {{}, VMKit::tr("Add current color to My Colors")};
}

Swatch swatchFor(const VUIGradientItem& item)
{
    if (!item.isAddButton)
        return {item.gradient, item.gradient.colorTooltip()};
    //: tooltip for add custom gradient button
    return {{}, VMKit::tr("Add current gradient to My Gradients")};
}

// Needs an item type with a value, an identity and an add button flag that can be built from the
// current value, and an overload above that makes its swatch.
template <class Item, class Value>
void bindGrid(SwatchGrid* grid, const Binding<QList<Item>>& list, const Binding<Value>& current)
{
    const auto show = [grid](const QList<Item>& items) {
        QList<Swatch> swatches;
        for (const Item& item : items)
            swatches.append(swatchFor(item));
        grid->setSwatches(swatches);
    };
    show(list.get());
    list.subscribe(grid, show);

    QObject::connect(grid, &SwatchGrid::swatchChosen, grid, [list, current](int index) {
        // Read at the time of the click, as the list may have changed since the grid was bound; an
        // index beyond its end is ignored.
        QList<Item> items = list.get();
        if (index >= items.size())
            return;
        if (!items[index].isAddButton)
            return current.set(items[index].value());
        const Item added(current.get());
        // Compares with the new item's value rather than the raw current one, because a colour
        // item converts its colour to sRGB when built. A value already present is not added twice.
        if (std::ranges::find(items, added.value(), &Item::value) != items.end())
            return;
        // Goes before the last item, which is taken to be the add button: with two colours and the
        // button, the new one gets index 2 and the button moves to 3.
        items.insert(items.size() - 1, added);
        list.set(items);
    });

    QObject::connect(grid, &SwatchGrid::deletionRequested, grid, [list](int index) {
        QList<Item> items = list.get();
        if (index >= items.size())
            return;
        // Removal goes by identity, so equal colours leave together, while a gradient leaves
        // alone. The identity is copied first, since the list shifts its items during the removal.
        items.removeIf([id = items[index].id](const Item& item) { return item.id == id; });
        list.set(items);
    });
}

QBrush gradientBrush(const VMKGradient& gradient, const QRectF& face, Appearance appearance)
{
    if (gradient.colors.isEmpty())
        return {};
    // Maps unit coordinates to the face, using its width for both axes, so the face has to be
    // square. With a face at (0.5, 0.5) and 19 wide, (1, 0.5) becomes (19.5, 10).
    const auto at = [&](QPointF unit) { return face.topLeft() + unit * face.width(); };
    QGradient brush = QRadialGradient(face.center(), face.width() / 2);
    // The radial brush stands for every other style. The assignment loses nothing, as Qt keeps a
    // gradient's type and geometry in the base class.
    if (gradient.style == VMKGradientStyle::linear)
        brush = QLinearGradient(at(gradient.startPoint()), at(gradient.endPoint()));
    brush.setStops(gradient.stops(appearance));
    return brush;
}

void drawOpaqueHalf(QPainter& painter, const QRectF& base, const Color& color)
{
    QPainterPath topLeftDiagonalFill;
    topLeftDiagonalFill.addPolygon(QPolygonF({base.topLeft(), base.topRight(), base.bottomLeft(), base.topLeft()}));
    // Paths are intersected as polygons, whose corners are smooth only when they are large.
    const QTransform enlarged = QTransform::fromScale(16, 16);
    const QPainterPath half = enlarged.map(Swatch::facePath(base)).intersected(enlarged.map(topLeftDiagonalFill));
    // Scales the shape back down to the swatch's own size before filling it.
    fill(painter, enlarged.inverted().map(half), color.withAlpha(1));
}

} // namespace

void VUIColorPalleteCell::drawSwatch(QPainter& painter, const Swatch& swatch, const QRectF& base) const
{
    const Color* color = std::get_if<Color>(&swatch.content);
    if (!color)
        return;
    Swatch::drawTile(painter, base, color->toBrush(effectiveAppearance(painter)), color->alpha() < 1);
    // An opaque colour needs no second half, and one with zero alpha gets none, so it doesn't look
    // like a solid colour.
    if (color->alpha() > 0 && color->alpha() < 1)
        drawOpaqueHalf(painter, base, *color);
}

void VUIGradientPalleteCell::drawSwatch(QPainter& painter, const Swatch& swatch, const QRectF& base) const
{
    if (const auto* gradient = std::get_if<VMKGradient>(&swatch.content))
        Swatch::drawTile(painter, base, gradientBrush(*gradient, inset(base, 0.5), effectiveAppearance(painter)),
                         gradient->hasOpacity());
}

VUIColorPallete::VUIColorPallete(const Binding<QList<VUIColorItem>>& colors, SingleColorModel* model,
                                 bool allowsDeleting, QWidget* parent)
    : SwatchGrid(new VUIColorPalleteCell, allowsDeleting, parent)
{
    const auto choose = [model](const Color& color) {
        if (model->supportsTransparency || color.alpha() >= 1)
            model->setColor(color);
    };
    // This binding has no change signal and needs none: the grid reads the current colour only
    // when the add button is clicked.
    bindGrid(this, colors, Binding<Color>([model] { return model->color(); }, choose));
}

VUIGradientPallete::VUIGradientPallete(const Binding<QList<VUIGradientItem>>& colors,
                                       const Binding<VMKGradient>& selectedColor, bool allowsDeleting, QWidget* parent)
    : SwatchGrid(new VUIGradientPalleteCell, allowsDeleting, parent)
{
    bindGrid(this, colors, selectedColor);
}

} // namespace vmk
