// Inside Help Topics (help_topics.cpp): the dialog's object, shared by its tabs, each in a
// file of its own (contents_tab.cpp, index_tab.cpp, find_tab.cpp).
#pragma once

#include "help_topics.h"

#include <help_project.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace viewer::win95 {

// What the dialog does once it has gone: nothing, a jump, or a contents entry's macro.
struct AfterHelpTopics {
    enum Kind { Nothing, Jump, Macro } kind = Nothing;
    std::string file, window, context; // a jump
    int topic = -1;                    // a jump to a topic by its number (context empty)
    std::string macro;
};

struct HelpTopicsDialog {
    Instance &instance;
    std::shared_ptr<HelpTopicsMemory> kept; // alive while the dialog is, whatever else opens
    HelpTopicsMemory &memory;
    HelpTopicsTab tab;
    HWND window{};
    AfterHelpTopics after;
    std::vector<size_t> rows; // the Contents tab: the entry each row shows

    // The model of the help file the dialog was opened for (kept while it is open).
    const helpproject::HelpProject &project() const;
    // Whether the help window still shows the help file the dialog was opened for (a macro
    // run by printing may have jumped into another); the tabs act only while it does.
    bool SameHelpFile() const;
    // Ends the dialog with a jump to a topic of the help file shown, by its number.
    void EndWithTopic(int topic);
    // Prints a topic of the help file shown (a jump to it, then Print()) while the dialog stays.
    void PrintTopic(int topic);
    // The first button's text (Display, Open, Close) and whether it is enabled.
    void SetFirstButton(const char *text, bool enabled = true);
};

// Posted to the dialog when the Find tab is to build its word list once the dialog shows.
constexpr UINT kBuildWordList = WM_USER + 100;

// Each tab: made ready when it is shown (first and later times), a command of its controls
// or of the buttons below (IDOK, IDC_PRINT; true when handled), and for the Contents tab the
// drawing of its rows.
void ShowContentsTab(HelpTopicsDialog &d);
bool ContentsCommand(HelpTopicsDialog &d, WORD id, WORD code);
void DrawContentsRow(HelpTopicsDialog &d, const DRAWITEMSTRUCT &item);
void ShowIndexTab(HelpTopicsDialog &d);
bool IndexCommand(HelpTopicsDialog &d, WORD id, WORD code);
void ShowFindTab(HelpTopicsDialog &d);
bool FindCommand(HelpTopicsDialog &d, WORD id, WORD code);

} // namespace viewer::win95
