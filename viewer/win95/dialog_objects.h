// The object behind each open dialog of a kind, found by its window: a dialog procedure is a
// plain function, and the object comes with WM_INITDIALOG's lParam.
#pragma once

#include <windows.h>

#include <unordered_map>

namespace viewer::win95 {

template <class T> class DialogObjects {
public:
    void Add(HWND dialog, T *object) { objects_[WORD(dialog)] = object; }
    void Remove(HWND dialog) { objects_.erase(WORD(dialog)); }
    // nullptr for a window that is not (or no longer) one of them.
    T *Find(HWND dialog) const {
        auto it = objects_.find(WORD(dialog));
        return it == objects_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<WORD, T *> objects_;
};

} // namespace viewer::win95
