#pragma once

class QWidget;

namespace vmk {

/// Gives an eye-dropper button its tooltip and name, and disables it with a tooltip that says why where the
/// desktop has said that it offers no colour picking.
void showWhetherTheDesktopSamples(QWidget* eyeDropper);

} // namespace vmk
