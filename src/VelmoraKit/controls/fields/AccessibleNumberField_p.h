#pragma once

namespace vmk {

/// Makes NumberField known to assistive tools as a spin button: its text as typed, and its number with the
/// formatter's limits, so that a reader speaks each step of the value as it does a stock spin box's.
void installAccessibleNumberFields();

} // namespace vmk
