/*
 * Keeps the open help instances and the libraries they give up, and routes macros sent by
 * libraries to the instance of the calling task. HelpApi reaches the viewer through the pointer
 * current, which each Viewer sets when it is built and puts back when it ends. The count
 * libraryCalls_ and the modal loop check decide when closed instances are dropped and released
 * libraries freed, so code still on the stack keeps its objects. Open tries both clean-ups before
 * adding an instance.
 */
#include "viewer.h"

#include "library_names.h"
#include "window_classes.h"

#include <path_case.h>

#include <win16/host.h>

#include <algorithm>
#include <cctype>
#include <unistd.h>

namespace viewer {
namespace {

Viewer *current = nullptr;

} // namespace

std::filesystem::path ProgramDir() {
    char buffer[4096];
    // readlink writes no terminating zero, so one byte of the buffer is kept back for it.
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return std::filesystem::current_path();
    buffer[n] = '\0';
    return std::filesystem::path(buffer).parent_path();
}

std::filesystem::path DefaultLibraryDir() {
    std::filesystem::path program = ProgramDir();
    std::error_code ec;
    // With ec given, a folder that cannot be looked at counts as not holding the library instead
    // of throwing.
    if (std::filesystem::exists(program / "libqvnav.so", ec))
        return program; // the build: programs and libraries in one folder
    std::filesystem::path installed = (program / QV_LIB_FROM_BIN).lexically_normal();
    if (std::filesystem::exists(installed / "libqvnav.so", ec))
        return installed;
    return program;
}

LONG HelpApi(LPCSTR helpFile, WORD command, LPARAM data) {
    Viewer *v = Viewer::Current();
    if (v == nullptr)
        return 0;
    if (command != HELP_COMMAND)
        return 0; // the libraries use no other command
    const char *text = reinterpret_cast<const char *>(data);
    std::string macro = text ? text : "";
    // Held until the macro has run, so a library given up meanwhile, perhaps the caller itself,
    // stays loaded until this returns.
    Viewer::LibraryCall call(*v);
    v->log().Add("macro", {TextField("file", helpFile ? helpFile : ""), TextField("text", macro)});
    Instance *instance = v->ForTask(GetCurrentTask());
    if (instance == nullptr)
        return 0;
    // In deferred mode 1 means only that the macro was queued; otherwise the answer is whether
    // RunMacro succeeded.
    if (v->deferredMacros()) {
        instance->QueueMacro(macro);
        return 1;
    }
    return instance->RunMacro(macro) ? 1 : 0;
}

Viewer::Viewer(std::filesystem::path libraryDir)
    : libraryDir_(libraryDir.empty() ? DefaultLibraryDir() : std::move(libraryDir)), previous_(current) {
    callbacks_[HE_API] = reinterpret_cast<HELPCALLBACK>(&HelpApi);
    current = this;
}

Viewer::~Viewer() {
    // Closing comes first, as instances may give up libraries then; the forced free below also
    // takes those held back earlier.
    for (auto &i : instances_)
        if (!i->closed())
            i->Close();
    instances_.clear();
    FreeReleasedLibraries(true);
    if (current == this)
        current = previous_;
}

Viewer::LibraryCall::LibraryCall(Viewer &viewer) : viewer_(viewer) { ++viewer_.libraryCalls_; }

Viewer::LibraryCall::~LibraryCall() {
    // Only the outermost call frees: with two nested, the count goes from 2 to 1 and nothing
    // happens, then to 0.
    if (--viewer_.libraryCalls_ == 0)
        viewer_.FreeReleasedLibraries(false);
}

void Viewer::ReleaseLibrary(HINSTANCE module) {
    released_.push_back(module);
    FreeReleasedLibraries(false);
}

void Viewer::FreeReleasedLibraries(bool always) {
    if (!always && (libraryCalls_ > 0 || win16::ModalLoopRunning()))
        return;
    // Freeing may run a library's WEP, which may call back: take the list first.
    std::vector<HINSTANCE> modules;
    modules.swap(released_);
    for (HINSTANCE module : modules)
        FreeLibrary(module);
}

Viewer *Viewer::Current() { return current; }

Instance *Viewer::Open(const std::string &helpFile, std::string *error, bool showError) {
    FreeReleasedLibraries(false);
    Collect();
    RegisterViewerClasses();
    auto instance = std::make_unique<Instance>(*this, ++opened_);
    Instance *raw = instance.get();
    // Listed before Start runs, so that ForTask and ForWindow can already find the instance during
    // it.
    instances_.push_back(std::move(instance));
    std::string message;
    if (!raw->Start(helpFile, message)) {
        if (error)
            *error = message;
        if (showError)
            MessageBox(HWND{}, message.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
        // A failed start gives its number back: if the third open fails, opened_ returns to 2 and
        // the next instance is number 3 again.
        raw->Close();
        Collect();
        programs_.Forget(opened_);
        --opened_;
        return nullptr;
    }
    return raw;
}

std::vector<Instance *> Viewer::Instances() {
    std::vector<Instance *> out;
    for (auto &i : instances_)
        if (!i->closed())
            out.push_back(i.get());
    return out;
}

Instance *Viewer::ForTask(HTASK task) {
    for (auto &i : instances_)
        if (!i->closed() && i->task() == task)
            return i.get();
    return nullptr;
}

Instance *Viewer::ForWindow(HWND window) {
    for (auto &i : instances_)
        if (!i->closed() && (i->app() == window || i->topicWindow() == window ||
                             i->view().nonScrollingWindow() == window || i->popup().window() == window))
            return i.get();
    return nullptr;
}

void Viewer::Collect() {
    // An instance that closed inside a call into a library (Exit() from a library's dialog)
    // still has its frames on the stack until that call returns.
    if (libraryCalls_ > 0 || win16::ModalLoopRunning())
        return;
    std::erase_if(instances_, [](const std::unique_ptr<Instance> &i) { return i->closed(); });
}

std::filesystem::path Viewer::LocateLibrary(const std::string &name, const std::filesystem::path &helpDir) const {
    return FindHelpLibrary(name, helpDir, libraryDir_, programs_.refusePrograms()).path;
}

} // namespace viewer
