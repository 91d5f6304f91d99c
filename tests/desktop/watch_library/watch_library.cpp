// An extension library built twice, as two versions of one library: its routine WATCHBUTTON
// has the viewer make a button whose caption names the version ("Library one", "Library
// two"), so a person sees which version the viewer has loaded. qvview --watch's tests put
// one version beside a help file and then the other in its place.
#include <helpext.h>
#include <win16/module.h>
#include <windows.h>

#include <string>

namespace {

HELPAPIPROC api = nullptr;

WORD Start(HINSTANCE, WORD, WORD, LPSTR) { return 1; }

} // namespace

WIN16_MODULE("WATCHLIB", Start, 0, nullptr)

extern "C" {

LONG LDLLHANDLER(WORD message, LPARAM param1, LPARAM) {
    if (message == DW_WHATMSG)
        return DC_CALLBACKS;
    if (message == DW_CALLBACKS) {
        auto *table = reinterpret_cast<HELPCALLBACK *>(param1);
        api = table ? reinterpret_cast<HELPAPIPROC>(table[HE_API]) : nullptr;
    }
    return 1;
}

WORD WATCHBUTTON(LPCSTR helpFile) {
    const std::string macro = "CreateButton(\"btn_lib\", \"Library " WATCH_LIBRARY_VERSION "\", \"\")";
    if (api != nullptr)
        api(helpFile, HELP_COMMAND, reinterpret_cast<LPARAM>(macro.c_str()));
    return 0;
}

} // extern "C"
