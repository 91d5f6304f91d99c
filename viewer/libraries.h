// The extension libraries one viewer instance has loaded, and the routines RegisterRoutine
// bound from them: loading a library once (for RegisterRoutine or an embedded window) with
// its DW_WHATMSG, DW_CALLBACKS and DW_INIT, the notifications each library asked for, and
// giving every library up when the instance closes.
#pragma once

#include "routine_call.h"

#include <helpext.h>
#include <windows.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace viewer {

class Instance;
class Viewer;

struct ExtensionLibrary {
    std::string name; // as the help file names it
    std::filesystem::path path;
    HINSTANCE module{};
    LDLLHANDLERPROC handler = nullptr;
    LONG flags = 0; // the answer to DW_WHATMSG
};

struct Routine {
    std::string name;
    std::string library;
    FARPROC proc = nullptr;
    RoutineFormat format;
};

class Libraries {
public:
    Libraries(Viewer &viewer, Instance &owner) : viewer_(viewer), owner_(owner) {}

    // The library a help file names, loaded on its first use (as the instance's task, found
    // beside the help file shown, then in the viewer's library folder). nullptr when it
    // cannot be found or loaded, which is reported once per instance.
    ExtensionLibrary *Use(const std::string &name);
    // RegisterRoutine(library, routine, format): false when it cannot be (reported).
    bool Register(const std::string &library, const std::string &routine, const std::string &format);
    // The routine bound under a name (any case), or nullptr.
    const Routine *FindRoutine(const std::string &name) const;
    // The library whose notification handler (LDLLHANDLER) proc is, or nullptr.
    const ExtensionLibrary *HandlerOwner(FARPROC proc) const;
    // Sends a notification to each library whose DW_WHATMSG answer asked for its class.
    void Notify(WORD message, LPARAM param1, LPARAM param2);
    // Gives every library up (last loaded first) and forgets the routines.
    void ReleaseAll();

    const std::vector<ExtensionLibrary> &loaded() const { return libraries_; }
    const std::map<std::string, Routine> &routines() const { return routines_; }

private:
    Viewer &viewer_;
    Instance &owner_;
    std::vector<ExtensionLibrary> libraries_;
    std::vector<std::string> missing_;        // modules already reported as missing
    std::map<std::string, Routine> routines_; // by upper-case name
};

} // namespace viewer
