#include "Bench.h"

#include <VelmoraKit/appearance/Archiving.h>

using namespace vmk;
using namespace bench;

namespace {

// Storing a gradient takes time in proportion to its colours: ten times the colours, about ten times the time.
Measure storing(int colorCount)
{
    QList<Color> colors;
    for (int i = 0; i < colorCount; ++i)
        colors.append(Color::rgb8(i % 256, i / 256 % 256, i / 65536));
    return [gradient = VMKGradient{colors, VMKGradientStyle::linear, 90}] {
        return milliseconds([&] { archivedDataWithObject(gradient); });
    };
}

const bool added = add({"archive-growth", 15, [] { return Sides{storing(40000), storing(4000)}; }, 5});

} // namespace
