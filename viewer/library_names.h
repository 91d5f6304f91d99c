// What an extension library is called: the module name a help file knows it by ("QVNAV" in
// RegisterRoutine("QVNAV.DLL", ...)), the file it is built as (libqvnav.so), and the places
// it is looked for. The one table of the system's libraries' names, which the viewer and
// qvcheck both read.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace viewer {

// One of the system's libraries: the module name help files use, the file stem it is built
// under, and other names a help file may use for it.
struct SystemLibraryName {
    const char *module;  // "QVM2"
    const char *stem;    // "qvmedia" (libqvmedia.so)
    const char *alias;   // another stem that names it ("QVMEDIA.DLL"), or nullptr
};

// The module a library name stands for, upper case: the stem of the name as a DOS file name
// ("qvm2.dll", "sub\QVNAV.DLL", "qvmedia"), a system library's alias turned into its module
// name ("QVMEDIA" is "QVM2"). Two names are of one library when their modules are equal.
std::string LibraryModule(std::string_view name);

// The system library of that module, or nullptr.
const SystemLibraryName *FindSystemLibrary(std::string_view module);

// The files a library name may stand for in a folder, in the order they are tried: the name
// as given, lib<stem>.so and <stem>.so (the stem of a system library is its file stem).
std::vector<std::filesystem::path> LibraryFileNames(std::string_view name);

} // namespace viewer
