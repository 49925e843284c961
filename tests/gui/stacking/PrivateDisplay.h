// A display of the test's own, with a window manager of the test's choice on it, for as long as the object lives;
// and what the display itself says about its windows: their stacking order, which one holds the keyboard focus
// and how often the order changes. DISPLAY names it from construction on, so every window that the process opens
// afterwards goes there. Linux only.
#pragma once

#include "tests/support/Environment.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

class PrivateDisplay
{
public:
    /// Starts the server, then `windowManager` (a command and its arguments), and waits until the window manager
    /// has taken the screen. ready() tells whether both came up.
    explicit PrivateDisplay (const std::vector<std::string>& windowManager)
    {
        if (!startServer())
            return;
        setEnvironment ("DISPLAY", name);
        display = XOpenDisplay (name.c_str());
        if (display == nullptr)
            return;
        root = DefaultRootWindow (display);
        wmPid = spawn (windowManager, false);
        for (int i = 0; i < 200 && wmPid > 0 && !windowManagerRuns(); ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (25));
    }

    ~PrivateDisplay()
    {
        if (display != nullptr)
            XCloseDisplay (display);
        for (pid_t pid : { wmPid, serverPid })
            if (pid > 0)
            {
                kill (-pid, SIGTERM);
                waitpid (pid, nullptr, 0);
            }
    }

    PrivateDisplay (const PrivateDisplay&) = delete;
    PrivateDisplay& operator= (const PrivateDisplay&) = delete;

    bool ready() const { return display != nullptr && windowManagerRuns(); }

    /// Whether the server shows `window`: it and every window around it are mapped.
    bool isShown (Window window) const
    {
        XWindowAttributes a;
        return XGetWindowAttributes (display, window, &a) != 0 && a.map_state == IsViewable;
    }

    /// Whether the top-level window around `upper` (the window manager's frame) is shown above the one around
    /// `lower`.
    bool isAbove (Window upper, Window lower) const
    {
        const auto order = currentStack().shown();
        const auto a = std::find (order.begin(), order.end(), topLevelOf (upper));
        const auto b = std::find (order.begin(), order.end(), topLevelOf (lower));
        return a != order.end() && b != order.end() && a > b;
    }

    /// Whether the keyboard focus is in `window` or in one of its children.
    bool holdsFocus (Window window) const
    {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus (display, &focus, &revert);
        for (; focus != 0 && focus != PointerRoot && focus != root; focus = parentOf (focus))
            if (focus == window)
                return true;
        return false;
    }

    /// How often the stacking order of the shown top-level windows changes while `run` runs for `seconds`, handed
    /// slices of 10 ms. Every change that the server reports counts, however soon another one undoes it.
    int countRestacks (double seconds, const std::function<void (int msec)>& run)
    {
        XSelectInput (display, root, SubstructureNotifyMask);
        XSync (display, False);
        Stack stack = currentStack();
        int changes = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double> (seconds);
        while (std::chrono::steady_clock::now() < end)
        {
            run (10);
            for (int n = XPending (display); n > 0; --n)
            {
                XEvent e;
                XNextEvent (display, &e);
                const auto before = stack.shown();
                stack.follow (e);
                changes += stack.shown() != before ? 1 : 0;
            }
        }
        XSelectInput (display, root, NoEventMask);
        XSync (display, False);
        for (int n = XPending (display); n > 0; --n)
        {
            XEvent e;
            XNextEvent (display, &e);
        }
        return changes;
    }

private:
    /// The root's children from the bottom up and which of them are mapped, kept up to date from the server's
    /// notices.
    struct Stack
    {
        std::vector<Window> windows, mapped;

        std::vector<Window> shown() const
        {
            std::vector<Window> out;
            for (Window w : windows)
                if (std::find (mapped.begin(), mapped.end(), w) != mapped.end())
                    out.push_back (w);
            return out;
        }

        static void remove (std::vector<Window>& list, Window w)
        {
            list.erase (std::remove (list.begin(), list.end(), w), list.end());
        }

        void follow (const XEvent& e)
        {
            switch (e.type)
            {
                case CreateNotify: windows.push_back (e.xcreatewindow.window); break;
                case DestroyNotify:
                    remove (windows, e.xdestroywindow.window);
                    remove (mapped, e.xdestroywindow.window);
                    break;
                case MapNotify: mapped.push_back (e.xmap.window); break;
                case UnmapNotify: remove (mapped, e.xunmap.window); break;
                case ReparentNotify:
                    remove (windows, e.xreparent.window);
                    remove (mapped, e.xreparent.window);
                    if (e.xreparent.parent == e.xreparent.event)
                        windows.push_back (e.xreparent.window);
                    break;
                case ConfigureNotify:
                {
                    // The window now lies just above `above`, or at the bottom when that is none.
                    remove (windows, e.xconfigure.window);
                    const auto sibling = std::find (windows.begin(), windows.end(), e.xconfigure.above);
                    windows.insert (sibling == windows.end() ? windows.begin() : sibling + 1, e.xconfigure.window);
                    break;
                }
                case CirculateNotify:
                    remove (windows, e.xcirculate.window);
                    windows.insert (e.xcirculate.place == PlaceOnTop ? windows.end() : windows.begin(),
                                    e.xcirculate.window);
                    break;
                default: break;
            }
        }
    };

    Stack currentStack() const
    {
        Stack stack;
        Window rootReturn = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree (display, root, &rootReturn, &parent, &children, &count) == 0)
            return stack;
        for (unsigned int i = 0; i < count; ++i)
        {
            stack.windows.push_back (children[i]);
            XWindowAttributes a;
            if (XGetWindowAttributes (display, children[i], &a) != 0 && a.map_state == IsViewable)
                stack.mapped.push_back (children[i]);
        }
        if (children != nullptr)
            XFree (children);
        return stack;
    }

    /// 0 for the root, or for a window that has gone.
    Window parentOf (Window window) const
    {
        Window rootReturn = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree (display, window, &rootReturn, &parent, &children, &count) == 0)
            return 0;
        if (children != nullptr)
            XFree (children);
        return parent;
    }

    Window topLevelOf (Window window) const
    {
        for (Window parent = parentOf (window); parent != 0 && parent != root; parent = parentOf (window))
            window = parent;
        return window;
    }

    /// The server picks a free display number and writes it to the pipe.
    bool startServer()
    {
        int fds[2];
        if (pipe (fds) != 0)
            return false;
        serverPid = spawn ({ "Xvfb", "-displayfd", std::to_string (fds[1]), "-screen", "0", "1280x1024x24", "-nolisten",
                             "tcp", "-noreset" },
                           true);
        close (fds[1]);
        std::string number;
        char c = 0;
        while (serverPid > 0 && read (fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close (fds[0]);
        if (number.empty())
            return false;
        name = ":" + number;
        return true;
    }

    /// Starts `command` in a process group of its own, so that whatever it starts ends with it; its output is
    /// thrown away. The server ends when the test program does, however that happens; the window manager, and
    /// whatever it has started, then go with the server.
    static pid_t spawn (const std::vector<std::string>& command, bool endsWithTest)
    {
        std::vector<char*> argv;
        for (const auto& a : command)
            argv.push_back (const_cast<char*> (a.c_str()));
        argv.push_back (nullptr);
        const pid_t pid = fork();
        if (pid == 0)
        {
            setpgid (0, 0);
            if (endsWithTest)
                prctl (PR_SET_PDEATHSIG, SIGTERM);
            const int null = open ("/dev/null", O_WRONLY);
            dup2 (null, 1);
            dup2 (null, 2);
            execvp (argv[0], argv.data());
            _exit (127);
        }
        return pid > 0 ? pid : 0;
    }

    /// A window manager that follows the common conventions names its check window on the root.
    bool windowManagerRuns() const
    {
        const Atom check = XInternAtom (display, "_NET_SUPPORTING_WM_CHECK", False);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const bool found = XGetWindowProperty (display, root, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                                               &after, &data) == Success &&
                           count == 1;
        if (data != nullptr)
            XFree (data);
        return found;
    }

    std::string name;
    Display* display = nullptr;
    Window root = 0;
    pid_t serverPid = 0, wmPid = 0;
};
