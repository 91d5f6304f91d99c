// The items of a list box (and of a combo box's list): strings with their item data, sorted
// or in the order given, inside the storage of a Windows 3.1 list box.
//
// Storage: a Windows 3.1 list box keeps its strings in a 64 KB local heap. Here every item
// costs its string's length + 1 (when the list keeps strings) plus kItemOverhead bytes, and
// the heap holds kHeapBytes - kHeapFixedOverhead bytes of items; an add or insert that would
// pass that answers LB_ERRSPACE and changes nothing.
//
// Sorted lists compare with lstrcmpi, as Windows 3.1 list boxes do: the language driver's
// order of ANSI texts (signs, digits, then letters, accented letters beside their base
// letters; see user/ansi_collation.cpp), case ignored. An item equal to existing ones (the
// same text but for case) goes after them, so equal items keep the order they were added in;
// LB_FINDSTRINGEXACT halves the sorted list in that same order.
// Lists without strings (owner-drawn without LBS_HASSTRINGS) keep the value given as the
// item data, append in sorted lists too, and are searched by that value.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace win16::internal {

class ItemList {
public:
    static constexpr long kHeapBytes = 65535;
    static constexpr long kHeapFixedOverhead = 512;
    static constexpr long kItemOverhead = 4;

    void Configure(bool sorted, bool hasStrings) {
        sorted_ = sorted;
        hasStrings_ = hasStrings;
    }
    bool HasStrings() const { return hasStrings_; }

    int Count() const { return static_cast<int>(items_.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }

    // Both answer the new item's index, LB_ERR for a bad index or LB_ERRSPACE when full.
    // value is the string pointer (lists with strings) or the item data (lists without).
    int Add(LPARAM value);
    int Insert(int index, LPARAM value); // index -1: at the end; no sorting
    // Answers the count left, or LB_ERR for a bad index.
    int Delete(int index);
    void Clear();

    const std::string &Text(int index) const { return items_[static_cast<size_t>(index)].text; }
    DWORD Data(int index) const { return items_[static_cast<size_t>(index)].data; }
    void SetData(int index, DWORD data) { items_[static_cast<size_t>(index)].data = data; }

    // LB_GETTEXT: copies the item's text and a zero (or, without strings, its 4-byte data)
    // into buffer and answers the length copied; LB_ERR for a bad index or a null buffer.
    LRESULT CopyText(int index, LPARAM buffer) const;
    LRESULT TextLength(int index) const;

    // A prefix (exact false) or whole-string (exact true) match without regard to case.
    // start -1 (or any index outside the list) searches the whole list from the first item;
    // otherwise the search begins after start and wraps around to start itself. LB_ERR when
    // nothing matches.
    int Find(int start, LPARAM value, bool exact) const;

    long BytesUsed() const { return bytesUsed_; }

private:
    struct Item {
        std::string text;
        DWORD data = 0;
    };
    Item Make(LPARAM value) const;
    long Cost(const Item &item) const;
    bool Fits(const Item &item) const;

    std::vector<Item> items_;
    long bytesUsed_ = 0;
    bool sorted_ = false;
    bool hasStrings_ = true;
};

} // namespace win16::internal
