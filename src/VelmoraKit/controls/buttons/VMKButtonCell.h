#pragma once

#include <VelmoraKit/Export.h>

#include <QRectF>

namespace vmk {

class VMKButton;

/// Measures the VMKButton that it is given to, leaving room for its margins.
class VMK_EXPORT VMKButtonCell {
public:
    virtual ~VMKButtonCell() = default;

    VMKButton* controlView() const { return m_controlView; }
    /// Zero without a button.
    virtual QSizeF cellSizeForBounds(const QRectF& bounds) const;

private:
    friend class VMKButton;
    VMKButton* m_controlView = nullptr;
};

} // namespace vmk
