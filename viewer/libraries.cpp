#include "libraries.h"

#include "library_names.h"
#include "viewer.h"

#include <win16/host.h>

#include <cctype>

namespace viewer {
namespace {

// Which notifications each DC_ class of a library's answer brings.
LONG ClassOf(WORD message) {
    switch (message) {
    case DW_MINMAX:
    case DW_SIZE:
        return DC_MINMAX;
    case DW_INIT:
    case DW_TERM:
        return DC_INITTERM;
    case DW_STARTJUMP:
    case DW_ENDJUMP:
    case DW_CHGFILE:
        return DC_JUMP;
    case DW_ACTIVATE:
        return DC_ACTIVATE;
    case DW_CALLBACKS:
        return DC_CALLBACKS;
    default:
        return 0;
    }
}

std::string Upper(std::string s) {
    for (char &c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

ExtensionLibrary *Libraries::Use(const std::string &name) {
    const std::string module = LibraryModule(name);
    for (auto &lib : libraries_)
        if (LibraryModule(lib.name) == module)
            return &lib;
    // A library that could not be loaded is reported once; the help file goes on without it.
    for (const auto &m : missing_)
        if (m == module)
            return nullptr;
    std::filesystem::path helpDir = std::filesystem::path(owner_.helpFile()).parent_path();
    const LibraryLookup found =
        FindHelpLibrary(name, helpDir, viewer_.libraryDir(), viewer_.programs().refusePrograms());
    const std::filesystem::path &path = found.path;
    if (path.empty()) {
        missing_.push_back(module);
        if (found.refusal.empty()) {
            owner_.Report("Cannot find the library " + name + ".");
        } else {
            viewer_.log().Add("refused", {TextField("request", "library"), TextField("name", name),
                                          TextField("reason", found.refusal)});
            if (found.notOwn)
                viewer_.programs().RefuseLibrary(owner_, name);
            else
                owner_.Report("The library " + name + " is not loaded: " + found.refusal + ".");
        }
        return nullptr;
    }
    win16::TaskScope scope(owner_.task());
    viewer_.log().Add("library", {TextField("name", name), TextField("file", path.string())});
    HINSTANCE handle = LoadLibrary(path.string().c_str());
    if (static_cast<WORD>(handle) < 32) {
        missing_.push_back(module);
        owner_.Report("Cannot load the library " + name + " (error " + std::to_string(static_cast<WORD>(handle)) +
                      ").");
        return nullptr;
    }
    ExtensionLibrary lib;
    lib.name = name;
    lib.path = path;
    lib.module = handle;
    lib.handler = reinterpret_cast<LDLLHANDLERPROC>(GetProcAddress(handle, "LDLLHANDLER"));
    libraries_.push_back(lib);
    size_t index = libraries_.size() - 1;
    if (lib.handler != nullptr) {
        Viewer::LibraryCall call(viewer_);
        // DW_WHATMSG first; the answer says what else the library wants.
        LONG flags = lib.handler(DW_WHATMSG, 0, 0);
        libraries_[index].flags = flags;
        if (flags & DC_CALLBACKS)
            lib.handler(DW_CALLBACKS, reinterpret_cast<LPARAM>(viewer_.Callbacks()), 0);
        if (flags & DC_INITTERM)
            lib.handler(DW_INIT, 0, 0);
    }
    return &libraries_[index];
}

bool Libraries::Register(const std::string &library, const std::string &routine, const std::string &formatText) {
    RoutineFormat format;
    std::string error;
    if (!ParseRoutineFormat(formatText, format, error)) {
        owner_.Report("RegisterRoutine(\"" + library + "\", \"" + routine + "\"): " + error + ".");
        return false;
    }
    ExtensionLibrary *lib = Use(library);
    if (lib == nullptr)
        return false; // reported; the help file goes on without the routine
    FARPROC proc = GetProcAddress(lib->module, routine.c_str());
    if (proc == nullptr) {
        owner_.Report("The library " + library + " has no routine " + routine + ".");
        return false;
    }
    routines_[Upper(routine)] = Routine{routine, library, proc, format};
    return true;
}

const Routine *Libraries::FindRoutine(const std::string &name) const {
    auto found = routines_.find(Upper(name));
    return found == routines_.end() ? nullptr : &found->second;
}

const ExtensionLibrary *Libraries::HandlerOwner(FARPROC proc) const {
    for (const ExtensionLibrary &lib : libraries_)
        if (lib.handler != nullptr && reinterpret_cast<FARPROC>(lib.handler) == proc)
            return &lib;
    return nullptr;
}

void Libraries::Notify(WORD message, LPARAM param1, LPARAM param2) {
    win16::TaskScope scope(owner_.task());
    Viewer::LibraryCall call(viewer_);
    // A library's handler may load or free another; walk by index over a stable count.
    for (size_t i = 0; i < libraries_.size(); ++i) {
        ExtensionLibrary &lib = libraries_[i];
        if (lib.handler != nullptr && (lib.flags & ClassOf(message)) != 0)
            lib.handler(message, param1, param2);
    }
    viewer_.programs().TellShellRefusals(owner_);
}

void Libraries::ReleaseAll() {
    for (auto it = libraries_.rbegin(); it != libraries_.rend(); ++it)
        viewer_.ReleaseLibrary(it->module);
    libraries_.clear();
    routines_.clear();
}

} // namespace viewer
