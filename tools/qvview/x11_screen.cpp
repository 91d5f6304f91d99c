// The X11 window of qvview (x11_screen.h), with Xlib.
#include "x11_screen.h"

#include "clipboard_text.h"
#include "screen_damage.h"

#include <win16/gdi_host.h>

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>
#include <poll.h>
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
    XImage *image = nullptr;  // over pixels, the size of the screen
    win16::Raster shown;      // what the window shows
    int rs = 0, rb = 0, gs = 0, gb = 0, bs = 0, bb = 0; // the visual's channels
    // The selections that hand on the stand-in's clipboard text.
    Atom clipboard = 0, targets = 0, utf8 = 0, text = 0, timestamp = 0;
    DWORD clipboardSeen = 0;  // win16::ClipboardChanges() when last offered
    Atom stamp = 0;           // a property of the window, appended to for the server's time
    Time ownedSince = CurrentTime;
};

namespace {

// The position of a colour mask's lowest bit and its width, to place 8-bit channels.
void MaskShape(unsigned long mask, int &shift, int &bits) {
    // A mask of 0xF800 gives shift 11 and bits 5. A zero mask must leave early, as the first loop
    // would never find a set bit.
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

// Fits an 8-bit value to the channel's width by dropping or adding low bits: 0xFF with shift 11
// and 5 bits becomes 0x1F, then 0xF800.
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
                 ExposureMask | PropertyChangeMask | ButtonPressMask | ButtonReleaseMask | Button1MotionMask | KeyPressMask | KeyReleaseMask |
                     StructureNotifyMask);
    c->clipboard = XInternAtom(c->display, "CLIPBOARD", False);
    c->targets = XInternAtom(c->display, "TARGETS", False);
    c->utf8 = XInternAtom(c->display, "UTF8_STRING", False);
    c->text = XInternAtom(c->display, "TEXT", False);
    c->timestamp = XInternAtom(c->display, "TIMESTAMP", False);
    c->stamp = XInternAtom(c->display, "QVVIEW_TIME", False);
    c->clipboardSeen = win16::ClipboardChanges();
    c->gc = XCreateGC(c->display, c->window, 0, nullptr);
    XMapWindow(c->display, c->window);
    XFlush(c->display);
    return std::unique_ptr<X11Screen>(new X11Screen(std::move(c)));
}

X11Screen::X11Screen(std::unique_ptr<Connection> c) : x_(std::move(c)) {}

X11Screen::~X11Screen() {
    // XDestroyImage frees the image's data as well, so the pointer is cleared first; otherwise the
    // vector's memory would be freed twice.
    if (x_->image) {
        x_->image->data = nullptr; // the vector owns the pixels
        XDestroyImage(x_->image);
    }
    if (x_->gc)
        XFreeGC(x_->display, x_->gc);
    // The display is closed last, because freeing the other resources needs the connection.
    XDestroyWindow(x_->display, x_->window);
    XCloseDisplay(x_->display);
}

// Puts a part of the screen in the window, from the screen raster.
void X11Screen::Put(const RECT &r) {
    // The image must exist and r must lie inside it, with right and bottom exclusive; the callers
    // see to both.
    const win16::Raster &raster = win16::ScreenRaster();
    Connection &c = *x_;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            DWORD p = raster.At(x, y);
            XPutPixel(c.image, x, y,
                      Channel((p >> 16) & 0xFF, c.rs, c.rb) | Channel((p >> 8) & 0xFF, c.gs, c.gb) |
                          Channel(p & 0xFF, c.bs, c.bb));
        }
    // Source and destination are the same place, as the image and the window both use screen
    // coordinates.
    XPutImage(c.display, c.window, c.gc, c.image, r.left, r.top, r.left, r.top,
              unsigned(r.right - r.left), unsigned(r.bottom - r.top));
}

void X11Screen::Show() {
    win16::UpdateScreen();
    const win16::Raster &raster = win16::ScreenRaster();
    Connection &c = *x_;
    // The image is built at the first call and again whenever the screen has another size.
    if (!c.image || c.shown.width != raster.width || c.shown.height != raster.height) {
        if (c.image) {
            c.image->data = nullptr;
            XDestroyImage(c.image);
        }
        MaskShape(c.visual->red_mask, c.rs, c.rb);
        MaskShape(c.visual->green_mask, c.gs, c.gb);
        MaskShape(c.visual->blue_mask, c.bs, c.bb);
        // The image is made without data because the length of a row, padded to 32 bits, is known
        // only afterwards; pixels is then sized from it.
        c.image = XCreateImage(c.display, c.visual, unsigned(c.depth), ZPixmap, 0, nullptr,
                               unsigned(raster.width), unsigned(raster.height), 32, 0);
        // With image still null, the next Show tries again.
        if (!c.image)
            return;
        c.pixels.assign(size_t(c.image->bytes_per_line) * size_t(raster.height), 0);
        c.image->data = c.pixels.data();
        c.shown = win16::Raster(); // everything is new
    }
    // Only what changed since the window last showed the screen goes to the X server.
    lastPut_ = ChangedRectangles(c.shown, raster);
    for (const RECT &r : lastPut_)
        Put(r);
    // The copy is taken after the puts, so the next comparison starts from what the window now
    // holds.
    c.shown = raster;
    XFlush(c.display);
}

bool X11Screen::EventsWaiting() const { return XPending(x_->display) > 0; }

bool X11Screen::Next(bool modal) {
    if (closed_)
        return false;
    // At the top, the timers that fell due meanwhile (a modal loop takes its own).
    if (!modal)
        win16::PumpAllTasks();
    Show();
    OfferClipboard();
    if (beforeWait_)
        beforeWait_();
    // The next event, or the next timer if it comes first: then the step is the time that
    // passed, and the loop (or, at the top, this step) takes the timer's message. What the
    // wakeup waits for ends the wait as well.
    if (!XPending(x_->display)) {
        long ms = win16::MillisecondsToNextTimer();
        long look = wakeup_.milliseconds ? wakeup_.milliseconds() : -1;
        int other = wakeup_.fd ? wakeup_.fd() : -1;
        if (look >= 0 && (ms < 0 || look < ms))
            ms = look;
        pollfd waits[2] = {{ConnectionNumber(x_->display), POLLIN, 0}, {other, POLLIN, 0}};
        if (ms >= 0 || other >= 0) {
            int ready = poll(waits, other >= 0 ? 2 : 1, ms < 0 ? -1 : int(std::min(ms, 60000L)));
            if (ready <= 0 || waits[0].revents == 0) { // not the display's connection
                if (wakeup_.look)
                    wakeup_.look(modal);
                if (!modal)
                    win16::PumpAllTasks();
                return true;
            }
        }
    }
    XEvent event;
    XNextEvent(x_->display, &event);
    switch (event.type) {
    case SelectionRequest:
        AnswerSelection(&event);
        break;
    case SelectionClear: // another program holds it now: nothing to do
        break;
    case ButtonPress:
        if (event.xbutton.button == Button1)
            input_.ButtonDown(event.xbutton.x, event.xbutton.y, event.xbutton.time, modal);
        else if (event.xbutton.button >= Button4 && event.xbutton.button <= Button4 + 3) // the wheels: 4 up, 5 down, 6 left, 7 right
            input_.Wheel(event.xbutton.x, event.xbutton.y, event.xbutton.button % 2 == 0, event.xbutton.button >= Button4 + 2,
                         modal);
        break;
    case ButtonRelease:
        if (event.xbutton.button == Button1)
            input_.ButtonUp(event.xbutton.x, event.xbutton.y, modal);
        break;
    case MotionNotify: {
        // Only the latest place of the pointer counts.
        while (XCheckTypedWindowEvent(x_->display, x_->window, MotionNotify, &event)) {
        }
        input_.Motion(event.xmotion.x, event.xmotion.y, (event.xmotion.state & Button1Mask) != 0, modal);
        break;
    }
    case Expose:
        // The X server lost these pixels: they go again, whether they changed or not.
        if (x_->image) {
            const win16::Raster &raster = win16::ScreenRaster();
            RECT r{int16_t(event.xexpose.x), int16_t(event.xexpose.y),
                   int16_t(std::min(raster.width, event.xexpose.x + event.xexpose.width)),
                   int16_t(std::min(raster.height, event.xexpose.y + event.xexpose.height))};
            if (r.right > r.left && r.bottom > r.top && x_->shown.width == raster.width)
                Put(r);
        }
        break;
    case KeyPress:
    case KeyRelease:
        HandleKey(&event, modal);
        break;
    case ClientMessage:
        if (static_cast<Atom>(event.xclient.data.l[0]) == x_->deleteWindow) {
            closed_ = true;
            return false;
        }
        break;
    default: // the rest: the next step shows the screen again
        break;
    }
    return true;
}

// The clipboard changed: qvview owns CLIPBOARD and PRIMARY while it holds text, as an X11
// program that copied it does, and gives them up when it holds none.
void X11Screen::OfferClipboard() {
    Connection &c = *x_;
    DWORD now = win16::ClipboardChanges();
    if (now == c.clipboardSeen)
        return;
    c.clipboardSeen = now;
    ::Window owner = IsClipboardFormatAvailable(CF_TEXT) ? c.window : None;
    // The time to take them at: the server's own now, which an empty append to a property
    // of the window tells (ICCCM asks for a real time, not CurrentTime).
    XChangeProperty(c.display, c.window, c.stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent stamped;
    XWindowEvent(c.display, c.window, PropertyChangeMask, &stamped);
    c.ownedSince = stamped.xproperty.time;
    for (Atom selection : {c.clipboard, Atom(XA_PRIMARY)})
        if (owner != None || XGetSelectionOwner(c.display, selection) == c.window)
            XSetSelectionOwner(c.display, selection, owner, c.ownedSince);
    XFlush(c.display);
}

// Another X11 program asks for the text: TARGETS lists what it can have, UTF8_STRING and
// TEXT give UTF-8, STRING ISO 8859-1, TIMESTAMP when qvview took the selection; anything
// else, text too long for one request (no INCR transfer) or no text is refused (property
// None), as ICCCM says.
void X11Screen::AnswerSelection(void *requestEvent) {
    Connection &c = *x_;
    const XSelectionRequestEvent &r = static_cast<XEvent *>(requestEvent)->xselectionrequest;
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = c.display;
    reply.requestor = r.requestor;
    reply.selection = r.selection;
    reply.target = r.target;
    reply.time = r.time;
    reply.property = None;
    const Atom property = r.property != None ? r.property : r.target; // an old client's request
    std::string text;
    if (r.owner == c.window && (r.selection == c.clipboard || r.selection == XA_PRIMARY)) {
        if (r.target == c.targets) {
            Atom offered[] = {c.targets, c.utf8, c.text, XA_STRING, c.timestamp};
            XChangeProperty(c.display, r.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char *>(offered), int(std::size(offered)));
            reply.property = property;
        } else if (r.target == c.timestamp) {
            long since = long(c.ownedSince);
            XChangeProperty(c.display, r.requestor, property, XA_INTEGER, 32, PropModeReplace,
                            reinterpret_cast<unsigned char *>(&since), 1);
            reply.property = property;
        } else if ((r.target == c.utf8 || r.target == c.text || r.target == XA_STRING) &&
                   ClipboardText(r.target != XA_STRING, text)) {
            long largest = XExtendedMaxRequestSize(c.display);
            if (largest == 0)
                largest = XMaxRequestSize(c.display);
            if (long(text.size()) < largest * 4 - 1024) {
                XChangeProperty(c.display, r.requestor, property, r.target == XA_STRING ? XA_STRING : c.utf8, 8,
                                PropModeReplace, reinterpret_cast<const unsigned char *>(text.data()),
                                int(text.size()));
                reply.property = property;
            }
        }
    }
    XSendEvent(c.display, r.requestor, False, NoEventMask, reinterpret_cast<XEvent *>(&reply));
    XFlush(c.display);
}

namespace {

// The virtual key of an X key (its keysym without Shift); 0 for a key Windows has none for.
WORD VirtualKey(KeySym sym) {
    if (sym >= XK_a && sym <= XK_z)
        return WORD('A' + (sym - XK_a));
    if (sym >= XK_A && sym <= XK_Z)
        return WORD(sym);
    if (sym >= XK_F1 && sym <= XK_F12)
        return WORD(VK_F1 + (sym - XK_F1));
    switch (sym) {
    case XK_Return:
    case XK_KP_Enter: return VK_RETURN;
    case XK_Escape: return VK_ESCAPE;
    case XK_Tab:
    case XK_ISO_Left_Tab: return VK_TAB;
    case XK_BackSpace: return VK_BACK;
    case XK_Left: return VK_LEFT;
    case XK_Right: return VK_RIGHT;
    case XK_Up: return VK_UP;
    case XK_Down: return VK_DOWN;
    case XK_Home: return VK_HOME;
    case XK_End: return VK_END;
    case XK_Prior: return VK_PRIOR;
    case XK_Next: return VK_NEXT;
    case XK_Insert: return VK_INSERT;
    case XK_Delete: return VK_DELETE;
    case XK_Shift_L:
    case XK_Shift_R: return VK_SHIFT;
    case XK_Control_L:
    case XK_Control_R: return VK_CONTROL;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R: return VK_MENU;
    case XK_KP_Multiply: return VK_MULTIPLY;
    case XK_KP_Add: return VK_ADD;
    case XK_KP_Subtract: return VK_SUBTRACT;
    case XK_KP_Divide: return VK_DIVIDE;
    default: break;
    }
    // The keys of digits and signs: their keysym is the character they type without Shift.
    WORD vk = 0;
    bool shift = false;
    if (sym >= 0x20 && sym < 0x7F && win16::KeyOfCharacter(char(sym), vk, shift) && !shift)
        return vk;
    return 0;
}

bool IsModifier(WORD vk) { return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU; }

} // namespace

void X11Screen::HandleKey(void *keyEvent, bool modal) {
    auto *event = static_cast<XKeyEvent *>(keyEvent);
    bool press = event->type == KeyPress;
    WORD key = VirtualKey(XLookupKeysym(event, 0));
    // Shift, Ctrl and Alt as the X server has them at this key (an event sent by a program
    // may come without the modifiers' own events).
    if (!IsModifier(key))
        input_.Modifiers((event->state & ShiftMask) != 0, (event->state & ControlMask) != 0,
                         (event->state & Mod1Mask) != 0, modal);
    if (key) {
        input_.Key(key, press, modal);
        return;
    }
    // A character that no key of the layout types (an accented letter): as it is typed.
    char text[8] = {0};
    KeySym sym = 0;
    int n = XLookupString(event, text, sizeof text - 1, &sym, nullptr);
    unsigned char ch = static_cast<unsigned char>(text[0]);
    if (press && n == 1 && !(event->state & ControlMask) && ch >= 0x20 && ch != 0x7F)
        input_.Type(static_cast<char>(ch), modal);
}

} // namespace qvview
