/*
 * Keeps one loaded instance for each library name and collects the macros it sends back. After
 * loading, the library's handler, if it exports one, gets a callback table whose HE_API entry is
 * HelpApi. HelpApi copies each HELP_COMMAND string into the list that SentMacros returns.
 */
#include "library.h"

#include "fuzz_support.h"

#include <helpext.h>

#include <map>

namespace qvfuzz {
namespace {

LONG HelpApi(LPCSTR, WORD command, LPARAM data) {
    if (command == HELP_COMMAND && data != 0)
        SentMacros().emplace_back(reinterpret_cast<const char *>(data));
    return 1;
}

} // namespace

std::vector<std::string> &SentMacros() {
    static std::vector<std::string> macros;
    return macros;
}

HINSTANCE LoadSystemLibrary(const char *name) {
    static std::map<std::string, HINSTANCE> loaded;
    auto it = loaded.find(name);
    if (it != loaded.end())
        return it->second;
    StartStandIn();
    const std::string path = std::string(QV_BINARY_DIR) + "/lib" + name + ".so";
    HINSTANCE instance = LoadLibrary(path.c_str());
    if (static_cast<WORD>(instance) < 32)
        Fail(__FILE__, __LINE__, "cannot load " + path);
    if (auto handler = reinterpret_cast<LDLLHANDLERPROC>(GetProcAddress(instance, "LDLLHANDLER"))) {
        // Static, because the library may keep the pointer from DW_CALLBACKS and call through it
        // long after this function returns.
        static HELPCALLBACK table[HE_CALLBACK_COUNT] = {};
        table[HE_API] = reinterpret_cast<HELPCALLBACK>(HelpApi);
        handler(DW_WHATMSG, 0, 0);
        handler(DW_CALLBACKS, reinterpret_cast<LPARAM>(table), 0);
        handler(DW_INIT, 0, 0);
    }
    loaded[name] = instance;
    return instance;
}

} // namespace qvfuzz
