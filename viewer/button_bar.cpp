/*
 * Keeps one record per button in a vector whose order is the order on the bar, each record paired
 * with a child window of the main window. Buttons come and go through Add and Remove, whose
 * callers then ask the owner to lay the bar out again. Two separate flags can grey a button, the
 * author's and the viewer's; Refresh works out the second, and Apply passes both on to the window.
 * Clicks and typed keys both end in Command, which hands the button's macro to the owner.
 */
#include "button_bar.h"

#include "builtin_macros.h"
#include "viewer.h"

#include <path_case.h>
#include <win16/host.h>

#include <algorithm>
#include <cctype>

namespace viewer {
namespace {

// The order here is the order on the bar, since Start and CreateBrowseButtons walk the table from
// the top. The control ids stay below kFirstAuthorButtonId, so FreeAuthorId cannot give out one of
// them. Refresh also compares Search's macro with the text here.
constexpr OwnButton kOwnButtons[] = {
    {kContentsButton, "&Contents", "Contents()", 90, true},
    {kSearchButton, "&Search", "Search()", 91, true},
    {kBackButton, "&Back", "Back()", 92, true},
    {kHistoryButton, "His&tory", "History()", 93, true},
    {kPreviousButton, "<<", "Prev()", 94, false},
    {kNextButton, ">>", "Next()", 95, false},
};

bool HasKeywords(const helpproject::HelpProject &project) {
    return std::any_of(project.topics.begin(), project.topics.end(),
                       [](const helpproject::Topic &t) { return !t.keywords.empty(); });
}

// A caption as a button shows it: "&" marks the next letter, "&&" is one "&".
std::string Shown(const std::string &caption) {
    std::string shown;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

} // namespace

std::span<const OwnButton> OwnButtons() { return kOwnButtons; }

const OwnButton *FindOwnButton(std::string_view id) {
    for (const OwnButton &b : kOwnButtons)
        if (helpproject::EqualNoCase(id, b.id))
            return &b;
    return nullptr;
}

// Does not look for a button with the same id; callers that need that do it first. The window
// starts at 0, 0 with the least width and gets its place when the bar is laid out. The pointer
// returned holds only until buttons_ next grows or shrinks.
BarButton *ButtonBar::Add(const std::string &id, const std::string &caption, const std::string &macro, int controlId,
                          bool own) {
    win16::TaskScope scope(owner_.task());
    BarButton b;
    b.id = id;
    b.caption = caption;
    b.macro = macro;
    b.controlId = controlId;
    b.own = own;
    b.hwnd = CreateWindow("BUTTON", caption.c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, kMinButtonWidth,
                          kRowHeight - 2 * kGap, owner_.app(), static_cast<HMENU>(controlId), GetModuleHandle(nullptr),
                          nullptr);
    buttons_.push_back(b);
    return &buttons_.back();
}

void ButtonBar::Start() {
    for (const OwnButton &o : kOwnButtons)
        if (o.always)
            Add(o.id, o.caption, o.macro, o.controlId, true);
    Refresh();
    owner_.LayOut();
}

// Fills gaps first: with 100, 101 and 103 on the bar the answer is 102.
int ButtonBar::FreeAuthorId() const {
    int id = kFirstAuthorButtonId;
    while (std::any_of(buttons_.begin(), buttons_.end(), [id](const BarButton &b) { return b.controlId == id; }))
        ++id; // at most one step a button of the bar
    return id;
}

bool ButtonBar::Create(const std::string &id, const std::string &caption, const std::string &macro) {
    if (Find(id) != nullptr) {
        owner_.Report("A button with the id \"" + id + "\" already exists.");
        return false;
    }
    Add(id, caption, macro, FreeAuthorId(), false);
    Refresh();
    owner_.LayOut();
    return true;
}

void ButtonBar::CreateBrowseButtons() {
    for (const OwnButton &o : kOwnButtons)
        if (!o.always && Find(o.id) == nullptr)
            Add(o.id, o.caption, o.macro, o.controlId, true);
    Refresh();
    owner_.LayOut();
}

// Erasing moves the later records down, so iterators and pointers from this one onwards are dead
// afterwards. IsWindow covers a control that has already gone, as children do with their parent
// window.
void ButtonBar::Remove(std::vector<BarButton>::iterator it) {
    win16::TaskScope scope(owner_.task());
    if (it->hwnd != HWND{} && IsWindow(it->hwnd))
        DestroyWindow(it->hwnd);
    buttons_.erase(it);
}

bool ButtonBar::Destroy(const std::string &id) {
    auto it = std::find_if(buttons_.begin(), buttons_.end(),
                           [&](const BarButton &b) { return helpproject::EqualNoCase(b.id, id); });
    if (it == buttons_.end()) {
        owner_.Report("There is no button with the id \"" + id + "\".");
        return false;
    }
    // Only the buttons marked always are refused; << and >> may go, and CreateBrowseButtons can
    // make them again.
    if (const OwnButton *o = FindOwnButton(it->id); o != nullptr && o->always) {
        owner_.Report("The button \"" + it->id + "\" is one of the viewer's own and cannot be destroyed.");
        return false;
    }
    Remove(it);
    owner_.LayOut();
    return true;
}

void ButtonBar::ForNewHelpFile() {
    // Starting over after a removal still ends: each removal shortens the vector, and the kept
    // buttons are merely reset once more.
    for (auto it = buttons_.begin(); it != buttons_.end();) {
        const OwnButton *o = it->own ? FindOwnButton(it->id) : nullptr;
        if (o == nullptr || !o->always) {
            Remove(it);
            it = buttons_.begin(); // the vector moved
            continue;
        }
        it->macro = o->macro;
        it->disabledByAuthor = false;
        ++it;
    }
    Refresh();
    owner_.LayOut();
}

BarButton *ButtonBar::Find(const std::string &id) {
    for (auto &b : buttons_)
        if (helpproject::EqualNoCase(b.id, id))
            return &b;
    return nullptr;
}

bool ButtonBar::Bind(const std::string &id, const std::string &macro) {
    BarButton *b = Find(id);
    if (b == nullptr) {
        owner_.Report("There is no button with the id \"" + id + "\".");
        return false;
    }
    b->macro = macro;
    Refresh(); // Search bound to another macro is no longer the viewer's to grey
    return true;
}

bool ButtonBar::EnableByAuthor(const std::string &id, bool enable) {
    BarButton *b = Find(id);
    if (b == nullptr) {
        owner_.Report("There is no button with the id \"" + id + "\".");
        return false;
    }
    // Only the author's flag changes, so EnableButton on Back leaves it grey while there is
    // nothing to go back to.
    b->disabledByAuthor = !enable;
    Apply(*b);
    return true;
}

void ButtonBar::Apply(BarButton &b) {
    win16::TaskScope scope(owner_.task());
    if (b.hwnd != HWND{} && IsWindow(b.hwnd))
        EnableWindow(b.hwnd, !b.disabledByAuthor && !b.unavailable);
}

void ButtonBar::Refresh() {
    // With no topic shown, both browse buttons are greyed; a negative browse link likewise means
    // no neighbour.
    const helpproject::Topic *shown = owner_.topic();
    for (BarButton &b : buttons_) {
        if (helpproject::EqualNoCase(b.id, kBackButton))
            b.unavailable = !owner_.history().CanGoBack();
        else if (helpproject::EqualNoCase(b.id, kPreviousButton))
            b.unavailable = shown == nullptr || shown->browsePrevious < 0;
        else if (helpproject::EqualNoCase(b.id, kNextButton))
            b.unavailable = shown == nullptr || shown->browseNext < 0;
        else if (helpproject::EqualNoCase(b.id, kSearchButton)) // Help Topics has more tabs
            b.unavailable = !OnWindows95Viewer() &&
                            helpproject::EqualNoCase(b.macro, FindOwnButton(kSearchButton)->macro) &&
                            (!owner_.hasProject() || !HasKeywords(owner_.project()));
        Apply(b);
    }
}

// The widest caption plus 8 pixels, but at least 72: if the widest takes 90 pixels every button
// gets 98, if it takes 60 every button gets 72. Captions are measured without their "&" marks.
int ButtonBar::ButtonWidth() const {
    int width = kMinButtonWidth;
    if (buttons_.empty())
        return width;
    HDC dc = GetDC(owner_.app());
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    for (const BarButton &b : buttons_) {
        std::string shown = Shown(b.caption);
        width = std::max(width, static_cast<int>(LOWORD(GetTextExtent(dc, shown.c_str(), static_cast<int>(shown.size())))) +
                                    4 * kGap);
    }
    SelectObject(dc, oldFont);
    ReleaseDC(owner_.app(), dc);
    return width;
}

int ButtonBar::LayOut(int width) {
    // With a width of 300 and buttons of 72, four stand at x = 2, 76, 150 and 224; a fifth at 298
    // would pass the edge and starts a row at y = 28.
    const int w = ButtonWidth();
    int x = kGap, y = kGap;
    for (auto &b : buttons_) {
        // A row holds at least one button, however narrow the window.
        if (x > kGap && x + w + kGap > width) {
            x = kGap;
            y += kRowHeight;
        }
        if (b.hwnd != HWND{})
            MoveWindow(b.hwnd, x, y, w, kRowHeight - 2 * kGap, TRUE);
        x += w + kGap;
    }
    // Two rows give 28 - 2 + 26 = 52; one row, or a bar without buttons, gives 26.
    height_ = y - kGap + kRowHeight;
    return height_;
}

bool ButtonBar::Key(char c) {
    const int wanted = std::tolower(static_cast<unsigned char>(c));
    for (const BarButton &b : buttons_) {
        int key = 0;
        if (helpproject::EqualNoCase(b.id, kPreviousButton) || helpproject::EqualNoCase(b.id, kNextButton))
            key = helpproject::EqualNoCase(b.id, kPreviousButton) ? '<' : '>';
        else if (size_t amp = b.caption.find('&'); amp != std::string::npos && amp + 1 < b.caption.size())
            key = std::tolower(static_cast<unsigned char>(b.caption[amp + 1]));
        // Zero stands for a button without a key and must not match a typed NUL.
        if (key == 0 || key != wanted)
            continue;
        if (b.hwnd != HWND{} && IsWindowEnabled(b.hwnd))
            Command(b.controlId);
        // A greyed button still uses up its key, so a later button with the same letter is not
        // tried.
        return true;
    }
    return false;
}

bool ButtonBar::Command(int controlId) {
    for (const auto &b : buttons_)
        if (b.controlId == controlId) {
            std::string macro = b.macro; // the macro may destroy the button
            owner_.RunMacro(macro);
            // The macro may have changed buttons_, so neither b nor the loop may be used after it.
            // How the macro went is not passed on.
            return true;
        }
    return false;
}

} // namespace viewer
