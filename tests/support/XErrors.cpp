// The test programs that open windows run side by side on one display. A window of another program can close
// between the framework's listing of the screen's windows and its question about one of them, and the X library's
// default handler ends the program on the error that follows. A host installs a handler of its own; so does
// every such test program, for that error only: any other error still ends the program.
#include <X11/Xlib.h>

namespace
{
XErrorHandler defaultHandler = nullptr;

int onXError (Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow)
        return 0;
    return defaultHandler != nullptr ? defaultHandler (display, error) : 0;
}

const bool installed = (defaultHandler = XSetErrorHandler (onXError), true);
} // namespace
