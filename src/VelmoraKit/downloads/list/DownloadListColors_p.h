/*
 * Carries the colours that the list's parts take in setColors().
 */
#pragma once

#include <VelmoraKit/platform/graphics/Color.h>

namespace vmk {

struct DownloadListColors {
    Color background;
    Color text;
    Color grid;
    Color accent;
};

} // namespace vmk
