/*
 * Gives the system font size that belongs to a control size; Large shares that of Regular.
 */
#pragma once

#include <VelmoraKit/platform/graphics/Fonts.h>

namespace vmk {

enum class ControlSize { Regular, Small, Mini, Large };

constexpr double systemFontSizeForControlSize(ControlSize size)
{
    return size == ControlSize::Mini ? 9 : size == ControlSize::Small ? smallSystemFontSize : systemFontSize;
}

} // namespace vmk
