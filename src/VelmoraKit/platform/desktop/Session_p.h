#pragma once

#include <QGuiApplication>

namespace vmk {

/// Whether the process can read the screen without asking anyone.
/// Under Wayland an X11 program sees only other X11 programs' windows.
inline bool canReadTheScreen()
{
    return QGuiApplication::platformName() == "xcb" && qgetenv("XDG_SESSION_TYPE") != "wayland";
}

} // namespace vmk
