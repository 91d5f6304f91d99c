// A popup: a topic shown over the help window, as a popup hotspot shows it. Its window (class
// MS_POPUPTOPIC, owned by the help window, its text the topic's title) has no caption and a
// one-pixel border; it is as wide as the topic's widest line needs (its text laid out as in
// the topic window, wrapping only at the help window's width, which it never passes) and as
// tall as the topic (at most the screen). It opens just below the hotspot that was clicked,
// its left edge at the hotspot's, moved left to stay on the screen and above the hotspot when
// there is no room below it. It takes the keyboard and the mouse: a key closes it, and so
// does a click anywhere (inside it or not), which does nothing else, but for a click on one
// of the popup's own hotspots, which closes it and then follows that hotspot (a jump, a
// macro, another popup), in the popup's help file when its target names no other. It closes
// too when another window becomes active, when the help window shows another topic and when
// the instance closes. One popup is open at a time. A popup shows the topic's text and
// pictures; its entry macros do not run and its embedded windows are not made (they take no
// room).
#pragma once

#include "topic_layout.h"
#include "topic_pictures.h"

#include <help_project.h>
#include <windows.h>

#include <memory>
#include <string>

namespace viewer {

class Instance;

inline constexpr const char *kPopupClass = "MS_POPUPTOPIC";

class PopupView {
public:
    explicit PopupView(Instance &owner) : owner_(owner) {}
    ~PopupView() { Close(); }
    PopupView(const PopupView &) = delete;
    PopupView &operator=(const PopupView &) = delete;

    // Shows topic `number` of a help file (its full path) under anchor, a rectangle of the
    // screen; a popup open before goes first.
    void Show(std::shared_ptr<const helpproject::HelpProject> project, const std::string &helpFile, int number,
              const RECT &anchor);
    void Close();

    HWND window() const { return window_; }
    const helpproject::Topic *topic() const;
    const TopicLayout &layout() const { return layout_; }
    // The popup window's messages: painting, the keys and clicks that close it.
    LRESULT Message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    TopicLayout LayOutFor(HDC dc, int width) const;
    void Paint();
    // Closes the popup and follows its hotspot under the point of its client area, if any.
    void Clicked(POINT at);

    Instance &owner_;
    HWND window_{};
    std::shared_ptr<const helpproject::HelpProject> project_;
    std::string helpFile_;
    int number_ = -1;
    TopicPictures pictures_;
    TopicLayout layout_;
    int pressed_ = -1; // the hotspot the button went down on
};

} // namespace viewer
