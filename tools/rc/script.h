// What a resource script holds, as the parser reads it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qvrc {

// A resource is known by name or, when name is empty, by number.
struct ResourceId {
    std::string name;
    uint16_t number = 0;
};

struct Control {
    std::string className;
    std::string text;
    int16_t id = 0;
    uint32_t style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
};

struct Dialog {
    ResourceId id;
    uint32_t style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::string caption;
    bool hasFont = false;
    std::string fontName;
    uint16_t pointSize = 0;
    std::vector<Control> controls;
};

struct StringItem {
    uint16_t id = 0;
    std::string text;
};

struct Picture {
    ResourceId id;
    std::string file; // the picture's source, as found
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

// A menu as its template holds it: the items in order, each POPUP followed by its own items,
// the last item of each menu with MF_END.
struct MenuItem {
    uint16_t flags = 0;
    uint16_t id = 0;
    std::string text;
};

struct Menu {
    ResourceId id;
    std::vector<MenuItem> items;
};

struct Accelerator {
    uint8_t flags = 0; // FVIRTKEY, FNOINVERT, FSHIFT, FCONTROL, FALT; 0x80 on the last
    uint16_t key = 0;
    uint16_t id = 0;
};

struct AcceleratorTable {
    ResourceId id;
    std::vector<Accelerator> entries;
};

struct Script {
    std::vector<Dialog> dialogs;
    std::vector<Menu> menus;
    std::vector<AcceleratorTable> accelerators;
    std::vector<StringItem> strings;
    std::vector<Picture> bitmaps;
    std::vector<Picture> icons;
    std::vector<std::string> dependencies; // files read besides the script itself
};

} // namespace qvrc
