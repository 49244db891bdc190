#pragma once

#include <VelmoraKit/platform/core/Weak.h>

namespace vmk {

/// Whatever shows the advanced picker.
class VMK_EXPORT ColorPickerPopoverDelegate : public WeakTarget {
public:
    /// The tab or the number of stops has changed.
    virtual void popoverContentSizeChanged() = 0;
};

} // namespace vmk
