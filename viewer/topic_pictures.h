// The pictures a topic view shows ({bmc}, {bml}, {bmr}): for each picture reference of the
// topic the image drawn, and its size and pixels on a device.
//
// A compiled file's picture is the one it holds (|bmN or embedded); a project's is the file
// its reference names, read from the project's folder when the topic is shown
// (picture_file.h). Of a picture's images (a multi-resolution picture holds several) the
// bitmap whose resolution is nearest the screen's 96 dots an inch is drawn; a picture of
// metafiles only, a file that is missing or not a picture the viewer reads, and a
// device-dependent bitmap of several planes take no room. A bitmap's size on a device is its
// pixels at its own resolution (96 dots an inch when it gives none, or one outside 24 to
// 1200), turned into the device's; at most 8192 pixels a side (a larger one is scaled down
// to that). In a transparent bitmap white shows the window's background.
#pragma once

#include "topic_layout.h"

#include <help_project.h>
#include <windows.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace compiledhelp {
struct Image;
struct Picture;
} // namespace compiledhelp

namespace viewer {

class TopicPictures {
public:
    // Finds the image of each picture reference of the topic; a project's picture files are
    // looked for in folder.
    void Load(const helpproject::Topic &topic, const std::filesystem::path &folder);
    void Clear();
    // One size per picture reference (0 by 0 for one not drawn) on a device of dpi dots an
    // inch.
    std::vector<WindowSize> Sizes(int dpi) const;
    // Draws picture i in the place the layout gives it.
    void Draw(HDC dc, size_t i, const PicturePlace &at) const;

private:
    std::vector<const compiledhelp::Image *> images_; // per reference; null: not drawn
    std::vector<std::shared_ptr<const compiledhelp::Picture>> held_; // what images_ point into
};

} // namespace viewer
