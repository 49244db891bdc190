#pragma once

#include <QGuiApplication>

namespace vmk {

/// Whether the windows are a Wayland compositor's, which tells no program where they lie and places them itself.
inline bool isWayland()
{
    return QGuiApplication::platformName().startsWith("wayland");
}

/// Whether the process can read the screen without asking anyone.
/// Under Wayland an X11 program sees only other X11 programs' windows.
inline bool canReadTheScreen()
{
    return QGuiApplication::platformName() == "xcb" && qgetenv("XDG_SESSION_TYPE") != "wayland";
}

} // namespace vmk
