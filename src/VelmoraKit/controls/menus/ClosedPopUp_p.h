#pragma once

#include <VelmoraKit/Export_p.h>

class QComboBox;
class QEvent;

namespace vmk {

/// What a closed pop-up does with the input by which a QComboBox would pick items unseen: Space, Up, Down and
/// F4 open its menu, where the pick is made; the wheel goes on to what lies beneath it; Page Up, Page Down,
/// Home, End and typed letters do nothing. True when it has dealt with the event.
VMK_INTERNAL bool keepPicksInTheMenu(QComboBox* popup, QEvent* event);

/// The same, for a pop-up that is not one of ours, for as long as it lives. It also keeps the keys out of its list.
VMK_INTERNAL void keepPicksInTheMenu(QComboBox* popup);

/// A key that reaches the pop-up's list once it has closed does nothing there: the list has already picked or closed
/// at it. Qt delivers such keys late while a screen reader listens. Holds for the list that the pop-up has now.
void keepKeysOutOfTheClosedList(QComboBox* popup);

} // namespace vmk
