/*
 * Reads a lock key's LED state from the X server's keyboard extension by the indicator's name.
 */
#include "LockKeys.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>

std::optional<bool> IsLockKeyOn(LockKey key)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display *display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;

    static const char *const kIndicatorNames[] = {"Caps Lock", "Num Lock", "Scroll Lock"};
    // True only looks the name up, so an indicator the server lacks gives None.
    const Atom indicator = XInternAtom(display, kIndicatorNames[static_cast<int>(key)], True);
    Bool on = False;
    if (indicator == None ||
        !XkbGetNamedIndicator(display, indicator, nullptr, &on, nullptr, nullptr))
        return std::nullopt;
    return on == True;
}
