#pragma once

#include <VelmoraKit/platform/graphics/AttributedString.h>

namespace vmk {

/// Draws a button's title centred, small and light grey. A host's button hands it that part of its painting.
class VMK_EXPORT CPButtonCell {
public:
    virtual ~CPButtonCell() = default;

    virtual Color textColor() const;
    virtual QFont textFont() const;

    void setTitle(const QString& title);
    AttributedString attributedTitle() const { return m_title; }

    /// Returns the frame that it was given.
    virtual QRectF drawTitle(QPainter& painter, const AttributedString& title, const QRectF& frame) const;

private:
    AttributedString m_title;
};

} // namespace vmk
