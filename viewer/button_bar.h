// The button bar of the main window: the buttons CreateButton makes (standard BUTTON controls,
// ids from 100 in the order they were made), laid out in a row at the top, each running its
// macro when it is pressed. The buttons belong to the help file shown: a jump into another
// help file takes them all away before its [CONFIG] makes its own.
#pragma once

#include <help_project.h>
#include <windows.h>

#include <string>
#include <vector>

namespace viewer {

class Instance;

struct BarButton {
    std::string id;
    std::string caption;
    std::string macro;
    HWND hwnd{};
    int controlId = 0;
};

class ButtonBar {
public:
    static constexpr int kHeight = 26; // of the bar, above the topic window
    static constexpr int kButtonWidth = 72;

    explicit ButtonBar(Instance &owner) : owner_(owner) {}

    // CreateButton(id, caption, macro); a second button of an id is refused (reported).
    void Create(const std::string &id, const std::string &caption, const std::string &macro);
    // DestroyButton(id); an id of no button is reported.
    void Destroy(const std::string &id);
    void DestroyAll();
    // The button of an id (any case), or nullptr.
    BarButton *Find(const std::string &id);
    // The browse buttons that BrowseButtons() makes (ids kPreviousButton, kNextButton),
    // enabled where the shown topic's browse sequence goes on.
    void EnableBrowseButtons(const helpproject::Topic *shown);
    // Places the buttons in their row.
    void LayOut();
    // The main window's WM_COMMAND from a button: runs its macro. False for no button of the bar.
    bool Command(int controlId);

    const std::vector<BarButton> &buttons() const { return buttons_; }

private:
    Instance &owner_;
    std::vector<BarButton> buttons_;
    int nextId_ = 100;
};

} // namespace viewer
