#pragma once

#include <QWidget>

namespace vmk {

/// A rectangle of the widget in screen coordinates.
inline QRect screenRect(const QWidget* widget, const QRect& rect)
{
    return {widget->mapToGlobal(rect.topLeft()), rect.size()};
}

/// The size that content was given, or else that of its hint.
inline QSize naturalSize(const QWidget* content)
{
    if (!content)
        return {0, 0};
    const QSize hint = content->sizeHint();
    return content->testAttribute(Qt::WA_Resized) || !hint.isValid() ? content->size() : hint;
}

} // namespace vmk
