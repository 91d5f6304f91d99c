// A module's start-up routine and resources, as the run-time start-up code and the resource
// compiler hand them to the system.
//
// Every system library (and every program that owns resources) holds one module record. The
// resource compiler writes the resource tables of a script; the module names its start-up
// routine with WIN16_MODULE. LoadLibrary finds the record of the shared object it opened,
// registers the resources under the new instance handle, and calls the start-up routine with
// the instance, the data segment, the local heap size and the command line; an answer of 0
// refuses the load. FreeLibrary calls the exported "WEP" at the last release.
#pragma once

#include "types.h"

namespace win16::res {

struct ControlTemplate {
    const char *className; // "BUTTON", "EDIT", "STATIC", "LISTBOX", "COMBOBOX" or a registered class
    const char *text;      // text, or for an icon static the icon's name
    int16_t id;
    DWORD style;
    int16_t x, y, cx, cy; // dialog units
};

struct DialogTemplate {
    const char *name; // the name of the resource, or nullptr when it is known by number
    WORD number;
    DWORD style;
    int16_t x, y, cx, cy; // dialog units
    const char *caption;
    const char *fontName; // nullptr: the system font
    WORD pointSize;
    const ControlTemplate *controls;
    WORD controlCount;
};

struct StringEntry {
    WORD id;
    const char *text;
};

// A picture: rows from the top, each pixel 0x00RRGGBB; for icons, pixels with the top byte
// 0xFF are transparent.
struct Picture {
    const char *name;
    WORD number;
    int16_t width, height;
    const DWORD *pixels;
};

// A menu: its items in order, each popup (MF_POPUP) followed by its own items; the last item
// of each menu carries MF_END (0x0080). Flags are the MF_ flags of the item.
struct MenuItemTemplate {
    WORD flags;
    WORD id; // 0 for popups and separators
    const char *text;
};

struct MenuTemplate {
    const char *name;
    WORD number;
    const MenuItemTemplate *items;
    WORD itemCount;
};

// An accelerator: FVIRTKEY, FNOINVERT, FSHIFT, FCONTROL, FALT (0x80 on the table's last
// entry); the key is a virtual key with FVIRTKEY, else a character.
struct AcceleratorEntry {
    BYTE flags;
    WORD key;
    WORD id;
};

struct AcceleratorTable {
    const char *name;
    WORD number;
    const AcceleratorEntry *entries;
    WORD entryCount;
};

struct ModuleResources {
    const DialogTemplate *dialogs;
    WORD dialogCount;
    const StringEntry *strings;
    WORD stringCount;
    const Picture *bitmaps;
    WORD bitmapCount;
    const Picture *icons;
    WORD iconCount;
    const MenuTemplate *menus;
    WORD menuCount;
    const AcceleratorTable *accelerators;
    WORD acceleratorCount;
};

typedef WORD (*StartupRoutine)(HINSTANCE instance, WORD dataSegment, WORD heapSize,
                               LPSTR commandLine);

struct ModuleRecord {
    const char *moduleName;             // "QVNAV"
    StartupRoutine startup;             // may be nullptr: the load is then accepted
    WORD heapSize;                      // the local heap size handed to the start-up routine
    const ModuleResources *resources;   // may be nullptr
};

// Called by the static registrar that WIN16_MODULE defines; LoadLibrary takes the record of
// the shared object it is opening. A program's own record becomes the program's module.
void RegisterModuleRecord(const ModuleRecord *record);

} // namespace win16::res

// In one source file of a module:
//   WIN16_MODULE("QVNAV", LibraryStart, 1024, &QvnavResources);
#define WIN16_MODULE(name, startup, heapSize, resources)                                       \
    namespace {                                                                                  \
    const ::win16::res::ModuleRecord win16ModuleRecord{name, startup, heapSize, resources};     \
    struct Win16ModuleRegistrar {                                                                \
        Win16ModuleRegistrar() { ::win16::res::RegisterModuleRecord(&win16ModuleRecord); }       \
    } win16ModuleRegistrar;                                                                      \
    }
