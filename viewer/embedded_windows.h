// The embedded windows a topic view shows: for each reference of the topic ({ewl DLL, CLASS,
// data}, also ewc and ewr) a child window of the view's window that shows its paragraph (the
// topic window, or the non-scrolling region's), of the class the library registered, created
// with the viewer's creation record, sized from EWM_QUERYSIZE and placed where the layout puts
// its reference, less how far that window has scrolled; destroyed when the view shows another
// topic.
#pragma once

#include "topic_layout.h"

#include <help_project.h>
#include <helpext.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace viewer {

class Libraries;
class Instance;

// What an embedded window's creation record points to, alive as long as the window.
struct EmbeddedRecord {
    EWDATA data{};
    std::string helpFile;
    std::string authorData;
};

struct EmbeddedWindow {
    HWND hwnd{};
    helpproject::EmbeddedWindowRef ref;
    std::unique_ptr<EmbeddedRecord> record;
    int width = 0, height = 0; // the answer to EWM_QUERYSIZE
    size_t refIndex = 0;       // which reference of the topic it shows
    HWND parent{};             // the window it stands in
};

class EmbeddedWindows {
public:
    // Makes the windows of the topic's references, each in the window parentOf names for its
    // reference and with its library loaded through the instance's libraries; a window that
    // cannot be made is reported and left out.
    void Create(Instance &owner, const helpproject::Topic &topic, const std::function<HWND(size_t ref)> &parentOf);
    void Destroy();
    // One size per reference of a topic of refCount references (0 by 0 for one not made),
    // as each window answered EWM_QUERYSIZE for the screen; or as each answers it for another
    // device context (a page), asked again.
    std::vector<WindowSize> Sizes(size_t refCount) const;
    std::vector<WindowSize> SizesFor(HDC dc, size_t refCount) const;
    // Moves each window that stands in parent to its reference's place in the layout, less
    // the point of the layout at the parent's top left corner (how far it has scrolled). A
    // window already there is left alone: scrolling moved it with its text.
    void Place(const TopicLayout &layout, HWND parent, int scrollX = 0, int scrollY = 0) const;

    const std::vector<EmbeddedWindow> &windows() const { return windows_; }

private:
    std::vector<EmbeddedWindow> windows_;
};

} // namespace viewer
