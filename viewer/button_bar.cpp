#include "button_bar.h"

#include "viewer.h"

#include <path_case.h>
#include <win16/host.h>

namespace viewer {

void ButtonBar::Create(const std::string &id, const std::string &caption, const std::string &macro) {
    if (Find(id) != nullptr) {
        owner_.Report("A button with the id \"" + id + "\" already exists.");
        return;
    }
    win16::TaskScope scope(owner_.task());
    BarButton b;
    b.id = id;
    b.caption = caption;
    b.macro = macro;
    b.controlId = nextId_++;
    b.hwnd = CreateWindow("BUTTON", caption.c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, kButtonWidth,
                          kHeight - 4, owner_.app(), static_cast<HMENU>(b.controlId), GetModuleHandle(nullptr),
                          nullptr);
    buttons_.push_back(b);
    owner_.LayOut();
}

void ButtonBar::Destroy(const std::string &id) {
    for (auto it = buttons_.begin(); it != buttons_.end(); ++it)
        if (helpproject::EqualNoCase(it->id, id)) {
            win16::TaskScope scope(owner_.task());
            if (it->hwnd != HWND{})
                DestroyWindow(it->hwnd);
            buttons_.erase(it);
            owner_.LayOut();
            return;
        }
    owner_.Report("There is no button with the id \"" + id + "\".");
}

void ButtonBar::DestroyAll() {
    while (!buttons_.empty())
        Destroy(buttons_.back().id);
}

BarButton *ButtonBar::Find(const std::string &id) {
    for (auto &b : buttons_)
        if (helpproject::EqualNoCase(b.id, id))
            return &b;
    return nullptr;
}

void ButtonBar::EnableBrowseButtons(const helpproject::Topic *shown) {
    win16::TaskScope scope(owner_.task());
    if (BarButton *previous = Find(kPreviousButton); previous && previous->hwnd != HWND{})
        EnableWindow(previous->hwnd, shown != nullptr && shown->browsePrevious >= 0);
    if (BarButton *next = Find(kNextButton); next && next->hwnd != HWND{})
        EnableWindow(next->hwnd, shown != nullptr && shown->browseNext >= 0);
}

void ButtonBar::LayOut() {
    int x = 2;
    for (auto &b : buttons_) {
        if (b.hwnd != HWND{})
            MoveWindow(b.hwnd, x, 2, kButtonWidth, kHeight - 4, TRUE);
        x += kButtonWidth + 2;
    }
}

bool ButtonBar::Command(int controlId) {
    for (const auto &b : buttons_)
        if (b.controlId == controlId) {
            std::string macro = b.macro; // the macro may destroy the button
            owner_.RunMacro(macro);
            return true;
        }
    return false;
}

} // namespace viewer
