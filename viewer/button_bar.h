// The button bar of the main window: the viewer's own buttons first (Contents, Search, Back,
// History; << and >> once BrowseButtons() has run), then the buttons CreateButton makes,
// in the order they were made. All are standard BUTTON controls of one width (the widest
// caption's), laid out in rows at the top of the main window: as many as fit in a row, then
// the next row, so a narrow window has a taller bar.
//
// Control ids: the viewer's own buttons have ids of their own (90 to 95, OwnButtons()), an
// author's buttons the lowest id from 100 that no button of the bar has, so they count from
// 100 in CreateButton order for each help file shown.
//
// The bar belongs to the help file shown: a jump into another help file takes away the
// author's buttons and the browse buttons and gives the viewer's own four their own macros
// back, enabled, before the new file's [CONFIG] makes its own (ForNewHelpFile).
//
// A button is greyed when its author disabled it (DisableButton, until EnableButton) or
// when the viewer has nothing for it to do (Refresh): Back with no topic to go back to, <<
// and >> at the ends of the browse sequence (or in a topic outside any), Search on Windows 3.1
// while it runs the viewer's own Search() and the help file has no K keywords (a Windows 95
// viewer's Search() opens Help Topics, which has more than the keywords).
#pragma once

#include <help_project.h>
#include <windows.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace viewer {

class Instance;

// The ids of the viewer's own buttons, as help files name them.
inline constexpr const char *kContentsButton = "btn_contents";
inline constexpr const char *kSearchButton = "btn_search";
inline constexpr const char *kBackButton = "btn_back";
inline constexpr const char *kHistoryButton = "btn_history";
inline constexpr const char *kPreviousButton = "btn_previous";
inline constexpr const char *kNextButton = "btn_next";

// One of the viewer's own buttons: its id, caption, the macro it runs until a help file binds
// another one (ChangeButtonBinding), and its control id.
struct OwnButton {
    const char *id;
    const char *caption;
    const char *macro;
    int controlId;
    bool always; // in every help file's bar; false: only after BrowseButtons()
};

// Contents, Search, Back, History, <<, >>, in the order of the bar.
std::span<const OwnButton> OwnButtons();
// The own button of an id (any case), or nullptr.
const OwnButton *FindOwnButton(std::string_view id);

// The first control id of an author's button.
inline constexpr int kFirstAuthorButtonId = 100;

struct BarButton {
    std::string id;
    std::string caption;
    std::string macro;
    HWND hwnd{};
    int controlId = 0;
    bool own = false;              // one of OwnButtons()
    bool disabledByAuthor = false; // DisableButton, until EnableButton
    bool unavailable = false;      // greyed by the viewer (Refresh)
};

class ButtonBar {
public:
    static constexpr int kRowHeight = 26;     // of each row of the bar
    static constexpr int kMinButtonWidth = 72; // the width of a button whose caption is short
    static constexpr int kGap = 2;            // around and between the buttons

    explicit ButtonBar(Instance &owner) : owner_(owner) {}

    // Makes the viewer's own Contents, Search, Back and History buttons.
    void Start();
    // CreateButton(id, caption, macro); a second button of an id is refused (reported, false).
    bool Create(const std::string &id, const std::string &caption, const std::string &macro);
    // BrowseButtons(): the << and >> buttons, after the buttons made so far; nothing when
    // they are there.
    void CreateBrowseButtons();
    // DestroyButton(id); an id of no button, or of one of the viewer's own four, is reported
    // (false).
    bool Destroy(const std::string &id);
    // Before a new help file's [CONFIG] runs (see above).
    void ForNewHelpFile();
    // The button of an id (any case), or nullptr.
    BarButton *Find(const std::string &id);
    // ChangeButtonBinding, EnableButton and DisableButton; false for no button of the id
    // (reported).
    bool Bind(const std::string &id, const std::string &macro);
    bool EnableByAuthor(const std::string &id, bool enable);
    // Greys or enables the buttons for what the instance shows now (see above).
    void Refresh();
    // Places the buttons in rows for a main window whose client area is width wide; answers
    // the height of the bar.
    int LayOut(int width);
    int height() const { return height_; }
    // The main window's WM_COMMAND from a button: runs its macro. False for no button of the bar.
    bool Command(int controlId);
    // A character typed in the help window (WM_CHAR, without Alt): the letter a caption
    // underlines ("&Back": b or B), or "<" and ">" for the browse buttons, clicks that button
    // when it is enabled. False when no button has that key.
    bool Key(char c);

    const std::vector<BarButton> &buttons() const { return buttons_; }

private:
    BarButton *Add(const std::string &id, const std::string &caption, const std::string &macro, int controlId,
                   bool own);
    void Remove(std::vector<BarButton>::iterator it);
    int FreeAuthorId() const;
    int ButtonWidth() const;
    void Apply(BarButton &b);

    Instance &owner_;
    std::vector<BarButton> buttons_;
    int height_ = kRowHeight;
};

} // namespace viewer
