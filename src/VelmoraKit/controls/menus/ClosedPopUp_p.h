#pragma once

#include <VelmoraKit/Export.h>

class QComboBox;
class QEvent;

namespace vmk {

/// What a closed pop-up does with the input by which a QComboBox would pick items unseen: Space, Up, Down and
/// F4 open its menu, where the pick is made; the wheel goes on to what lies beneath it; Page Up, Page Down,
/// Home, End and typed letters do nothing. True when it has dealt with the event.
VMK_EXPORT bool keepPicksInTheMenu(QComboBox* popup, QEvent* event);

/// The same, for a pop-up that is not one of ours, for as long as it lives.
VMK_EXPORT void keepPicksInTheMenu(QComboBox* popup);

} // namespace vmk
