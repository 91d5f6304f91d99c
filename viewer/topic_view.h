// A view of one topic: its layout on a device, its painting, the hotspot under a point, and,
// for a view in a window, the embedded windows it shows. The topic window is such a view; a
// popup and the printed page are further views of a topic on another window or device
// context, laid out and painted by the same functions (LayOutOn, PaintOn).
#pragma once

#include "embedded_windows.h"
#include "topic_layout.h"

#include <help_project.h>
#include <windows.h>

#include <memory>

namespace viewer {

class Instance;

// What a view lays out for on its device: the width of the area, in the device's pixels,
// the margin around the text, the distance of the default tab stops and the room below a
// window of its own lines.
struct ViewSurface {
    int width = 0;
    int margin = 4;
    int tabWidth = 48;
    int windowGap = 4;
    bool screen = true; // hotspots green and underlined; false: all text black, as on paper
};

// The layout of a topic on a device context, its text measured in the context's font.
TopicLayout LayOutOn(HDC dc, const ViewSurface &surface, const helpproject::Topic &topic,
                     const std::vector<WindowSize> &windowSizes);
// Paints a layout's text on a device context.
void PaintOn(HDC dc, const ViewSurface &surface, const TopicLayout &layout);

class TopicView {
public:
    static constexpr int kMargin = 4; // around the text in the window

    explicit TopicView(Instance &owner) : owner_(owner) {}

    // The window the view shows its topic in.
    void Attach(HWND window) { window_ = window; }
    HWND window() const { return window_; }

    // Shows topic `number` of a help file (the windows of the topic before it go), laid out
    // for the window and painted anew.
    void Show(std::shared_ptr<const helpproject::HelpProject> project, int number);
    // Shows nothing any more: its embedded windows go.
    void Clear();
    // The topic window's messages: painting, sizing, a click on a hotspot.
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);

    const helpproject::Topic *topic() const;
    const TopicLayout &layout() const { return layout_; }
    const EmbeddedWindows &embedded() const { return embedded_; }

private:
    void LayOut();
    void Paint();

    Instance &owner_;
    HWND window_{};
    std::shared_ptr<const helpproject::HelpProject> project_;
    int number_ = -1;
    EmbeddedWindows embedded_;
    TopicLayout layout_;
};

} // namespace viewer
