// A view of one topic: its layout on a device, its painting, the hotspot under a point, and,
// for a view in a window, the embedded windows it shows. The topic window is such a view,
// with the non-scrolling region above it (the paragraphs a topic keeps with the next at its
// start, which stay put while the rest scrolls, a line under them); a popup and the printed
// page are further views of a topic on another window or device context, laid out and
// painted by the same functions (LayOutOn, PaintOn), in the formats of the topic file and
// with its pictures. The scrolling is topic_scroll.*, the keyboard's highlight among the
// hotspots hotspot_focus.*.
#pragma once

#include "embedded_windows.h"
#include "hotspot_focus.h"
#include "topic_layout.h"
#include "topic_pictures.h"
#include "topic_scroll.h"

#include <help_project.h>
#include <windows.h>

#include <memory>

namespace viewer {

class Instance;

// What a view lays out for on its device: the width of the area, in the device's pixels,
// the margin around the text, the distance of the default tab stops and the room below a
// window of its own lines; the help file's font faces and the topic's pictures.
struct ViewSurface {
    int width = 0;
    int margin = 4;
    int tabWidth = 48;
    int windowGap = 4;
    bool screen = true; // hotspots green and underlined; false: all text black, as on paper
    const std::vector<helpproject::FontFace> *fonts = nullptr; // what CharFormat::font indexes
    const TopicPictures *pictures = nullptr;                   // none: pictures take no room
};

// The layout of a topic on a device context, each run measured in its format's font
// (text_format.h) at the context's resolution.
TopicLayout LayOutOn(HDC dc, const ViewSurface &surface, const helpproject::Topic &topic,
                     const std::vector<WindowSize> &windowSizes);
// Paints a layout on a device context (in its logical units: a scrolled window sets its
// window origin first): its text in each run's font and colour, the lines of hotspots and
// underlined or struck-out text, its pictures.
void PaintOn(HDC dc, const ViewSurface &surface, const TopicLayout &layout);

class TopicView {
public:
    static constexpr int kMargin = 4; // around the text in the window

    explicit TopicView(Instance &owner) : owner_(owner) {}

    // The windows the view shows its topic in: the topic window, which scrolls, and the
    // window of the non-scrolling region above it (shown only for a topic that has one).
    void Attach(HWND window, HWND nonScrolling);
    HWND window() const { return main_.window; }
    HWND nonScrollingWindow() const { return region_.window; }

    // Shows topic `number` of a help file (the windows of the topic before it go), laid out
    // for the window, from its top, and painted anew.
    void Show(std::shared_ptr<const helpproject::HelpProject> project, int number);
    // Shows nothing any more: its embedded windows go.
    void Clear();
    // Places the non-scrolling region and, below it, the topic window in an area of the main
    // window's client area, and lays the topic out again for its width.
    void Place(const RECT &area);
    // The topic window's messages: painting, sizing, scrolling, a click on a hotspot, keys.
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
    // The non-scrolling region's: painting, a click on a hotspot.
    LRESULT NonScrollingMessage(UINT message, WPARAM wParam, LPARAM lParam);

    const helpproject::Topic *topic() const;
    // Where the scrolling part's words and windows stand in the topic window's content (the
    // window shows it from scroll().x(), scroll().y()); the non-scrolling region's.
    const TopicLayout &layout() const { return main_.layout; }
    const TopicLayout &nonScrollingLayout() const { return region_.layout; }
    const EmbeddedWindows &embedded() const { return embedded_; }
    const TopicScroll &scroll() const { return scroll_; }
    // The hotspot the keyboard's highlight is on, -1 for none.
    int highlighted() const { return focus_.current(); }

    const TopicPictures &pictures() const { return pictures_; }
    // The surface the scrolling part is laid out on: the width it is laid out for, the
    // margin, the help file's fonts and the topic's pictures.
    ViewSurface Surface() const;
    // The screen rectangle of a hotspot's run where it shows now (in the non-scrolling region,
    // or in the topic window less how far it has scrolled), under which its popup opens: the
    // run under a point of the screen, else its first run.
    RECT HotspotScreenBox(int hotspot, const POINT *screenPoint = nullptr) const;

private:
    // One of the two windows and the part of the topic it shows: the paragraphs the topic
    // keeps with the next at its start (the non-scrolling region), or the rest.
    struct Pane {
        HWND window{};
        helpproject::Topic part; // the topic with only this pane's paragraphs
        TopicLayout layout;
        std::vector<bool> windowRefs; // which of the topic's window references stand in it
    };

    void Split(const helpproject::Topic &topic);
    ViewSurface SurfaceFor(int width) const;
    TopicLayout LayOut(const Pane &pane, int width) const;
    void Fit();
    void PlaceWindows();
    void Paint(Pane &pane, int paneIndex);
    void Click(const Pane &pane, int x, int y);
    // What both windows do alike: paint, take the focus for the topic window at a press, follow
    // the hotspot clicked; false for another message.
    bool PaneMessage(Pane &pane, int paneIndex, UINT message, LPARAM lParam);
    // What the scroll bars and the keys moved: the embedded windows stand where their text
    // now is, and what the move uncovered is painted.
    void Scrolled();
    bool Key(WPARAM key);
    void MoveHighlight(bool forward);
    void FollowHighlight();
    void ShowAllHotspots(bool on);
    std::vector<HotspotPlace> Hotspots() const;
    // Paints a hotspot's rectangles again (kEveryHotspot: every hotspot's; -1: none).
    static constexpr int kEveryHotspot = -2;
    void InvalidateHotspot(const std::vector<HotspotPlace> &order, int hotspot);

    Instance &owner_;
    std::shared_ptr<const helpproject::HelpProject> project_;
    int number_ = -1;
    EmbeddedWindows embedded_;
    TopicPictures pictures_; // of the whole topic: each pane's layout places those in it
    Pane region_, main_;
    RECT area_{};
    int laidWidth_ = 0; // the width the scrolling part is laid out for
    TopicScroll scroll_;
    HotspotFocus focus_;
    bool placing_ = false;
};

} // namespace viewer
