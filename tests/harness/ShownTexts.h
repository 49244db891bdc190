#pragma once

#include <QAbstractButton>
#include <QLabel>

namespace vmk::test {

/// The texts of the labels and buttons that show in a widget.
inline QStringList shownTexts(const QWidget* parent)
{
    QStringList texts;
    for (const QWidget* widget : parent->findChildren<QWidget*>()) {
        if (widget->isVisible()
            && (qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget)))
            texts.append(widget->property("text").toString());
    }
    return texts;
}

/// Null when there is none.
inline QAbstractButton* buttonTitled(const QWidget* parent, const QString& title)
{
    for (QAbstractButton* button : parent->findChildren<QAbstractButton*>()) {
        if (button->text() == title)
            return button;
    }
    return nullptr;
}

} // namespace vmk::test
