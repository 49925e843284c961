#include "platform/WindowOwner.h"

#ifdef _WIN32
#include <windows.h>

void setWindowOwner (void* window, void* owner)
{
    if (window != nullptr && owner != nullptr)
        SetWindowLongPtrW (static_cast<HWND> (window), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR> (owner));
}
#else
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>

namespace
{
/// The X library, looked up when first needed as the GUI framework does: a plug-in must load, and be scanned,
/// where there is none.
struct XLibrary
{
    decltype (&XOpenDisplay) openDisplay = nullptr;
    decltype (&XSetTransientForHint) setTransientFor = nullptr;
    decltype (&XSync) sync = nullptr;
    decltype (&XCloseDisplay) closeDisplay = nullptr;

    XLibrary()
    {
        void* lib = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
        if (lib == nullptr)
            return;
        openDisplay = reinterpret_cast<decltype (openDisplay)> (dlsym (lib, "XOpenDisplay"));
        setTransientFor = reinterpret_cast<decltype (setTransientFor)> (dlsym (lib, "XSetTransientForHint"));
        sync = reinterpret_cast<decltype (sync)> (dlsym (lib, "XSync"));
        closeDisplay = reinterpret_cast<decltype (closeDisplay)> (dlsym (lib, "XCloseDisplay"));
    }

    bool complete() const
    {
        return openDisplay != nullptr && setTransientFor != nullptr && sync != nullptr && closeDisplay != nullptr;
    }
};

Window toWindow (void* handle)
{
    return static_cast<Window> (reinterpret_cast<std::uintptr_t> (handle));
}
} // namespace

void setWindowOwner (void* window, void* owner)
{
    static const XLibrary x;
    if (window == nullptr || owner == nullptr || !x.complete())
        return;
    // A connection of our own to the framework's display, named as the framework names it. The hint is on the
    // server once this returns, so the window manager reads it when the framework maps the window.
    const char* name = std::getenv ("DISPLAY");
    Display* display = x.openDisplay (name != nullptr && *name != '\0' ? name : ":0.0");
    if (display == nullptr)
        return;
    x.setTransientFor (display, toWindow (window), toWindow (owner));
    x.sync (display, False);
    x.closeDisplay (display);
}
#endif
