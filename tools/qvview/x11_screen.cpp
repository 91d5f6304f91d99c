// The X11 window of qvview (x11_screen.h), with Xlib.
#include "x11_screen.h"

#include <win16/gdi_host.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstdlib>
#include <vector>

namespace qvview {

struct X11Screen::Connection {
    Display *display = nullptr;
    ::Window window = 0;
    Atom deleteWindow = 0;
    GC gc = nullptr;
    Visual *visual = nullptr;
    int depth = 0;
    std::vector<char> pixels; // the raster in the visual's layout
};

namespace {

// The position of a colour mask's lowest bit and its width, to place 8-bit channels.
void MaskShape(unsigned long mask, int &shift, int &bits) {
    shift = 0;
    bits = 0;
    if (mask == 0)
        return;
    while (!(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    while (mask & 1) {
        mask >>= 1;
        ++bits;
    }
}

unsigned long Channel(DWORD value8, int shift, int bits) {
    unsigned long v = bits >= 8 ? value8 << (bits - 8) : value8 >> (8 - bits);
    return v << shift;
}

} // namespace

std::unique_ptr<X11Screen> X11Screen::Open(std::string &error) {
    auto c = std::make_unique<Connection>();
    c->display = XOpenDisplay(nullptr);
    if (!c->display) {
        const char *name = std::getenv("DISPLAY");
        error = std::string("cannot open the display ") + (name ? name : "(DISPLAY is not set)");
        return nullptr;
    }
    int screen = DefaultScreen(c->display);
    c->visual = DefaultVisual(c->display, screen);
    c->depth = DefaultDepth(c->display, screen);
    if (c->visual->c_class != TrueColor || c->depth < 15) {
        error = "the display has no true-colour visual";
        XCloseDisplay(c->display);
        return nullptr;
    }
    int width = win16::GetSettings().screenWidth, height = win16::GetSettings().screenHeight;
    c->window = XCreateSimpleWindow(c->display, RootWindow(c->display, screen), 0, 0,
                                    unsigned(width), unsigned(height), 0,
                                    BlackPixel(c->display, screen), BlackPixel(c->display, screen));
    XStoreName(c->display, c->window, "qvview");
    XClassHint hint{const_cast<char *>("qvview"), const_cast<char *>("qvview")};
    XSetClassHint(c->display, c->window, &hint);
    // The screen has one size: the window is not to be sized.
    XSizeHints *size = XAllocSizeHints();
    size->flags = PMinSize | PMaxSize;
    size->min_width = size->max_width = width;
    size->min_height = size->max_height = height;
    XSetWMNormalHints(c->display, c->window, size);
    XFree(size);
    c->deleteWindow = XInternAtom(c->display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(c->display, c->window, &c->deleteWindow, 1);
    XSelectInput(c->display, c->window,
                 ExposureMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask | StructureNotifyMask);
    c->gc = XCreateGC(c->display, c->window, 0, nullptr);
    XMapWindow(c->display, c->window);
    XFlush(c->display);
    return std::unique_ptr<X11Screen>(new X11Screen(std::move(c)));
}

X11Screen::X11Screen(std::unique_ptr<Connection> c) : x_(std::move(c)) {}

X11Screen::~X11Screen() {
    if (x_->gc)
        XFreeGC(x_->display, x_->gc);
    XDestroyWindow(x_->display, x_->window);
    XCloseDisplay(x_->display);
}

void X11Screen::Show() {
    win16::UpdateScreen();
    const win16::Raster &raster = win16::ScreenRaster();
    int rs, rb, gs, gb, bs, bb;
    MaskShape(x_->visual->red_mask, rs, rb);
    MaskShape(x_->visual->green_mask, gs, gb);
    MaskShape(x_->visual->blue_mask, bs, bb);
    XImage *image = XCreateImage(x_->display, x_->visual, unsigned(x_->depth), ZPixmap, 0, nullptr,
                                 unsigned(raster.width), unsigned(raster.height), 32, 0);
    if (!image)
        return;
    x_->pixels.assign(size_t(image->bytes_per_line) * size_t(raster.height), 0);
    image->data = x_->pixels.data();
    for (int y = 0; y < raster.height; ++y)
        for (int x = 0; x < raster.width; ++x) {
            DWORD p = raster.At(x, y);
            XPutPixel(image, x, y,
                      Channel((p >> 16) & 0xFF, rs, rb) | Channel((p >> 8) & 0xFF, gs, gb) |
                          Channel(p & 0xFF, bs, bb));
        }
    XPutImage(x_->display, x_->window, x_->gc, image, 0, 0, 0, 0, unsigned(raster.width),
              unsigned(raster.height));
    image->data = nullptr; // the vector owns the pixels
    XDestroyImage(image);
    XFlush(x_->display);
}

bool X11Screen::Next(bool modal) {
    if (closed_)
        return false;
    Show();
    if (beforeWait_)
        beforeWait_();
    XEvent event;
    XNextEvent(x_->display, &event);
    switch (event.type) {
    case ButtonPress:
        if (event.xbutton.button == Button1)
            input_.ButtonDown(event.xbutton.x, event.xbutton.y, event.xbutton.time, modal);
        break;
    case ButtonRelease:
        if (event.xbutton.button == Button1)
            input_.ButtonUp(event.xbutton.x, event.xbutton.y, modal);
        break;
    case KeyPress:
        HandleKey(&event, modal);
        break;
    case ClientMessage:
        if (static_cast<Atom>(event.xclient.data.l[0]) == x_->deleteWindow) {
            closed_ = true;
            return false;
        }
        break;
    default: // Expose and the rest: the next step shows the screen again
        break;
    }
    return true;
}

void X11Screen::HandleKey(void *keyEvent, bool modal) {
    auto *event = static_cast<XKeyEvent *>(keyEvent);
    char text[8] = {0};
    KeySym sym = 0;
    int n = XLookupString(event, text, sizeof text - 1, &sym, nullptr);
    WORD key = 0;
    switch (sym) {
    case XK_Return:
    case XK_KP_Enter: key = VK_RETURN; break;
    case XK_Escape: key = VK_ESCAPE; break;
    case XK_Tab:
    case XK_ISO_Left_Tab: key = VK_TAB; break;
    case XK_BackSpace: key = VK_BACK; break;
    case XK_Left: key = VK_LEFT; break;
    case XK_Right: key = VK_RIGHT; break;
    case XK_Up: key = VK_UP; break;
    case XK_Down: key = VK_DOWN; break;
    case XK_Home: key = VK_HOME; break;
    case XK_End: key = VK_END; break;
    case XK_Delete: key = VK_DELETE; break;
    case XK_space: key = VK_SPACE; break; // a key for buttons; its character comes by translation
    default: break;
    }
    if (key) {
        input_.Press(key, modal);
        return;
    }
    // A printable character (with Control held, none: no mnemonics or shortcuts here).
    unsigned char ch = static_cast<unsigned char>(text[0]);
    if (n == 1 && !(event->state & ControlMask) && (ch >= 0x20 && ch != 0x7F))
        input_.Type(static_cast<char>(ch), modal);
}

} // namespace qvview
