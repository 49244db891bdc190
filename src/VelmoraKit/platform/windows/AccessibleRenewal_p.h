#pragma once

class QWidget;

namespace vmk {

/// Gives the widget and everything inside it new objects for assistive technology. A screen reader keeps what it
/// first read of an object (Orca its parent, say) and, with Qt 6.4, hears of no change of a name, so a widget that
/// changed holder or title is met anew only as a new object.
void renewAccessibleObjects(QWidget* widget);

/// Renews the widget's objects and, where it has the keyboard, tells assistive technology that it takes the focus,
/// so that a reader says it again as it is now: after a control's title changed under the user's key, for example.
void announceAnew(QWidget* widget);

} // namespace vmk
