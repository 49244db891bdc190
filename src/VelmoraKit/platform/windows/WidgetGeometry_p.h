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

/// The widget itself, or the first of its descendants that Tab reaches: where the keyboard goes when it arrives.
inline QWidget* firstFocusable(QWidget* widget)
{
    const auto takesTab = [widget](const QWidget* candidate) {
        return candidate->focusPolicy() & Qt::TabFocus && candidate->isEnabled() && candidate->isVisibleTo(widget);
    };
    if (takesTab(widget))
        return widget;
    for (QWidget* next = widget->nextInFocusChain(); next && next != widget; next = next->nextInFocusChain()) {
        if (widget->isAncestorOf(next) && takesTab(next))
            return next;
    }
    return nullptr;
}

} // namespace vmk
