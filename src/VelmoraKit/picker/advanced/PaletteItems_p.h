#pragma once

#include <VelmoraKit/appearance/ColorAdditions.h>
#include <VelmoraKit/appearance/VMKGradient.h>

#include <QUuid>

namespace vmk {

/// A cell of a colour palette. Colours that print alike share their identity.
struct VUIColorItem {
    explicit VUIColorItem(const Color& color, bool isAddButton = false)
        : color(convertToSRGBColorSpace(color))
        , id(ARGBhexadecimalValue(color) + (isAddButton ? "true" : "false"))
        , isAddButton(isAddButton)
    {
    }

    const Color& value() const { return color; }

    Color color;
    QString id;
    bool isAddButton;
};

/// A cell of a gradient palette. No two share their identity.
struct VUIGradientItem {
    explicit VUIGradientItem(const VMKGradient& gradient, bool isAddButton = false)
        : gradient(gradient)
        , id(QUuid::createUuid().toString(QUuid::WithoutBraces))
        , isAddButton(isAddButton)
    {
    }

    const VMKGradient& value() const { return gradient; }

    VMKGradient gradient;
    QString id;
    bool isAddButton;
};

} // namespace vmk
