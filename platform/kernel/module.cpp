// Modules: LoadLibrary, FreeLibrary, GetProcAddress, GetModuleHandle, GetModuleFileName.
//
// A system library is a shared object. Its WIN16_MODULE registrar runs while dlopen runs and
// hands over the module record; LoadLibrary then gives the module an instance handle,
// registers its resources under it and calls its start-up routine with
//   (instance, data segment, heap size from the record, empty command line).
// As on Windows 3.1, a library's data segment is its instance handle.
//
// LoadLibrary answers an instance handle (32 or above) or an error code below 32:
//   2  the file does not exist (also for a null or empty name)
//   11 the file is no loadable library (dlopen refused it)
//   20 the start-up routine answered 0; the library is unloaded again
// A bare file name (no '/') is looked for as given (relative to the current directory) and
// then beside the running program; names are matched without regard to case when the
// exact name does not exist. Loading a file that is loaded already raises its usage count
// and answers the same instance without a second start-up.
//
// A record registered while no LoadLibrary runs belongs to the program itself or to a
// shared object it was linked with: it becomes a module that is never unloaded; the
// program's own record makes GetModuleHandle(NULL).
#include "module_internal.h"
#include "resources_internal.h"

#include <win16/kernel.h>
#include <win16/module.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <map>
#include <string>
#include <strings.h>
#include <unistd.h>
#include <vector>

namespace win16 {
namespace {

constexpr WORD kFileNotFound = 2;
constexpr WORD kInvalidLibrary = 11;
constexpr WORD kStartupRefused = 20;
constexpr WORD kWepFreeDll = 0;

struct Module {
    HINSTANCE instance{};
    std::string path;             // the file, as resolved and made absolute
    std::string name;             // the record's module name, else the file's stem
    void *handle = nullptr;       // dlopen handle; nullptr for a module that stays
    const res::ModuleRecord *record = nullptr;
    int usage = 0;
    bool program = false;
};

struct State {
    std::map<WORD, Module> modules;
    // One list per LoadLibrary in progress (a start-up routine may load another library).
    std::vector<std::vector<const res::ModuleRecord *>> loading;
    // The record last seen for each file, for a file that dlopen maps again without
    // running its constructors (it was never really unloaded).
    std::map<std::string, const res::ModuleRecord *> knownRecords;
    WORD nextInstance = 0x1000;
};

State &S() {
    static State state;
    return state;
}

std::string RealPath(const std::string &path) {
    char buf[PATH_MAX];
    if (::realpath(path.c_str(), buf) == nullptr)
        return path;
    return buf;
}

std::string ProgramPath() { return RealPath("/proc/self/exe"); }

std::string ObjectPathOf(const void *address) {
    Dl_info info{};
    if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr)
        return {};
    return RealPath(info.dli_fname);
}

std::string Stem(const std::string &path) {
    std::string base = path.substr(path.find_last_of('/') + 1);
    size_t dot = base.find('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}

std::string UpperStem(const std::string &path) {
    std::string s = Stem(path);
    for (char &c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

HINSTANCE NewInstance() {
    State &st = S();
    for (;;) {
        WORD candidate = st.nextInstance;
        st.nextInstance = static_cast<WORD>(st.nextInstance + 0x10);
        if (st.nextInstance < 0x1000)
            st.nextInstance = 0x1000;
        if (st.modules.count(candidate) == 0)
            return static_cast<HINSTANCE>(candidate);
    }
}

Module *Find(HINSTANCE instance) {
    auto it = S().modules.find(instance);
    return it == S().modules.end() ? nullptr : &it->second;
}

Module *FindByPath(const std::string &path) {
    for (auto &[key, m] : S().modules)
        if (m.path == path)
            return &m;
    return nullptr;
}

HINSTANCE AddModule(Module m) {
    m.instance = NewInstance();
    if (m.record != nullptr)
        internal::RegisterResources(m.instance, m.record->resources);
    HINSTANCE instance = m.instance;
    S().modules.emplace(instance, std::move(m));
    return instance;
}

// A module for a record registered outside LoadLibrary.
void AddStaticModule(const res::ModuleRecord *record) {
    Module m;
    m.record = record;
    m.path = ObjectPathOf(record);
    m.name = record->moduleName ? record->moduleName : UpperStem(m.path);
    m.program = !m.path.empty() && m.path == ProgramPath();
    if (m.program)
        for (auto &[key, other] : S().modules)
            if (other.program)
                m.program = false; // the first record of the program is its module
    S().knownRecords[m.path] = record;
    AddModule(std::move(m));
}

Module &ProgramModule() {
    for (auto &[key, m] : S().modules)
        if (m.program)
            return m;
    Module m;
    m.path = ProgramPath();
    m.name = UpperStem(m.path);
    m.program = true;
    return *Find(AddModule(std::move(m)));
}

bool Exists(const std::string &path) { return ::access(path.c_str(), F_OK) == 0; }

// The file a library name stands for, or "" when there is none.
std::string LocateLibrary(const char *name) {
    char resolved[PATH_MAX];
    if (dos::ResolvePathCase(name, resolved, sizeof resolved) && Exists(resolved))
        return RealPath(resolved);
    if (std::strchr(name, '/') != nullptr)
        return {};
    std::string program = ProgramPath();
    std::string beside = program.substr(0, program.find_last_of('/') + 1) + name;
    if (dos::ResolvePathCase(beside.c_str(), resolved, sizeof resolved) && Exists(resolved))
        return RealPath(resolved);
    return {};
}

// The record of the file just opened among those registered during its dlopen; the
// others (libraries it pulled in) become modules of their own.
const res::ModuleRecord *TakeRecord(const std::vector<const res::ModuleRecord *> &records,
                                    const std::string &path) {
    const res::ModuleRecord *mine = nullptr;
    for (const res::ModuleRecord *r : records)
        if (mine == nullptr && ObjectPathOf(r) == path)
            mine = r;
    for (const res::ModuleRecord *r : records)
        if (r != mine)
            AddStaticModule(r);
    if (mine != nullptr)
        return mine;
    auto known = S().knownRecords.find(path);
    if (known != S().knownRecords.end() && ObjectPathOf(known->second) == path)
        return known->second;
    return nullptr;
}

} // namespace

namespace res {
void RegisterModuleRecord(const ModuleRecord *record) {
    if (record == nullptr)
        return;
    State &st = S();
    if (!st.loading.empty())
        st.loading.back().push_back(record);
    else
        AddStaticModule(record);
}
} // namespace res

} // namespace win16

using namespace win16;

extern "C" HINSTANCE LoadLibrary(LPCSTR lpLibFileName) {
    if (lpLibFileName == nullptr || lpLibFileName[0] == '\0')
        return static_cast<HINSTANCE>(kFileNotFound);
    std::string path = LocateLibrary(lpLibFileName);
    if (path.empty())
        return static_cast<HINSTANCE>(kFileNotFound);
    if (Module *loaded = FindByPath(path)) {
        ++loaded->usage;
        return loaded->instance;
    }

    S().loading.emplace_back();
    void *handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    std::vector<const res::ModuleRecord *> records = std::move(S().loading.back());
    S().loading.pop_back();
    if (handle == nullptr)
        return static_cast<HINSTANCE>(kInvalidLibrary);

    Module m;
    m.path = path;
    m.handle = handle;
    m.usage = 1;
    m.record = TakeRecord(records, path);
    m.name = m.record && m.record->moduleName ? m.record->moduleName : UpperStem(path);
    if (m.record != nullptr)
        S().knownRecords[path] = m.record;
    const res::ModuleRecord *record = m.record;
    HINSTANCE instance = AddModule(std::move(m));

    if (record != nullptr && record->startup != nullptr) {
        char commandLine[1] = {'\0'};
        WORD ok = record->startup(instance, static_cast<WORD>(instance), record->heapSize,
                                  commandLine);
        if (ok == 0) {
            internal::UnregisterResources(instance);
            internal::ForgetModuleState(instance);
            S().modules.erase(instance);
            ::dlclose(handle);
            return static_cast<HINSTANCE>(kStartupRefused);
        }
    }
    return instance;
}

extern "C" void FreeLibrary(HINSTANCE hLibModule) {
    Module *m = Find(hLibModule);
    if (m == nullptr || m->handle == nullptr || m->usage <= 0)
        return; // unknown, or a module that stays for the program's life
    if (--m->usage > 0)
        return;
    void *handle = m->handle;
    if (void *wep = ::dlsym(handle, "WEP"))
        reinterpret_cast<WORD (*)(WORD)>(wep)(kWepFreeDll);
    internal::UnregisterResources(hLibModule);
    internal::ForgetModuleState(hLibModule);
    S().modules.erase(hLibModule);
    ::dlclose(handle);
}

// Exports are found by name; ordinals (MAKEINTRESOURCE values) are not supported and
// answer NULL.
extern "C" FARPROC GetProcAddress(HINSTANCE hModule, LPCSTR lpProcName) {
    if (lpProcName == nullptr || IS_INTRESOURCE(lpProcName))
        return nullptr;
    Module *m = Find(hModule);
    if (m == nullptr)
        return nullptr;
    void *sym = ::dlsym(m->handle != nullptr ? m->handle : RTLD_DEFAULT, lpProcName);
    return reinterpret_cast<FARPROC>(sym);
}

// NULL answers the program's own module. A name is the module name ("QVNAV") or a file
// name whose stem is the module name or the file's stem ("qvnav.dll", "libqvnav.so").
extern "C" HMODULE GetModuleHandle(LPCSTR lpModuleName) {
    if (lpModuleName == nullptr)
        return ProgramModule().instance;
    std::string wanted = Stem(lpModuleName);
    for (auto &[key, m] : S().modules) {
        std::string fileStem = Stem(m.path);
        bool libPrefixed = fileStem.size() > 3 && strncasecmp(fileStem.c_str(), "lib", 3) == 0;
        if (strcasecmp(wanted.c_str(), m.name.c_str()) == 0 ||
            strcasecmp(wanted.c_str(), fileStem.c_str()) == 0 ||
            (libPrefixed && strcasecmp(wanted.c_str(), fileStem.c_str() + 3) == 0))
            return m.instance;
    }
    return static_cast<HMODULE>(0);
}

// Copies at most nSize - 1 characters of the module's file path and terminates; answers
// the count copied, 0 for an unknown module. Instance 0 means the program.
extern "C" int GetModuleFileName(HINSTANCE hInstance, LPSTR lpFilename, int nSize) {
    if (lpFilename == nullptr || nSize <= 0)
        return 0;
    Module *m = hInstance == 0 ? &ProgramModule() : Find(hInstance);
    if (m == nullptr) {
        lpFilename[0] = '\0';
        return 0;
    }
    size_t n = std::min(m->path.size(), static_cast<size_t>(nSize - 1));
    std::memcpy(lpFilename, m->path.data(), n);
    lpFilename[n] = '\0';
    return static_cast<int>(n);
}
