// Asks the game's window to close as a desktop does when its close button is pressed: the window manager's
// WM_DELETE_WINDOW message to every top-level window titled TITLE on the display in $DISPLAY.
//   window_close TITLE     exit 0 once the message is sent to at least one window, 1 when none has that title
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool HasTitle(Display* display, Window window, const char* title) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) == 0 || name == nullptr)
        return false;
    const bool same = std::strcmp(name, title) == 0;
    XFree(name);
    return same;
}

int CloseMatching(Display* display, Window parent, const char* title, Atom protocols, Atom deleteWindow) {
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, parent, &root, &up, &children, &count) == 0)
        return 0;
    int sent = 0;
    for (unsigned int i = 0; i < count; ++i) {
        if (HasTitle(display, children[i], title)) {
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = children[i];
            event.xclient.message_type = protocols;
            event.xclient.format = 32;
            event.xclient.data.l[0] = static_cast<long>(deleteWindow);
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent(display, children[i], False, NoEventMask, &event);
            ++sent;
        }
        sent += CloseMatching(display, children[i], title, protocols, deleteWindow);
    }
    if (children != nullptr)
        XFree(children);
    return sent;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_close TITLE\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "window_close: cannot open the display\n");
        return 2;
    }
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    const int sent = CloseMatching(display, DefaultRootWindow(display), argv[1], protocols, deleteWindow);
    XFlush(display);
    XCloseDisplay(display);
    if (sent == 0) {
        std::fprintf(stderr, "window_close: no window titled %s\n", argv[1]);
        return 1;
    }
    return 0;
}
