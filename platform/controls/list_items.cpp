/*
 * Stores a list's items in a vector beside a running byte count, so that the simulated heap limit
 * can be tested without walking the items. Add and Insert both build an item with Make, test it
 * with Fits, and only then charge its Cost and store it; Delete gives the same Cost back. Cost
 * depends on hasStrings_, so that flag must not change while items are held, or the count drifts.
 */
#include "list_items.h"

#include "control_common.h"

#include <algorithm>
#include <cstring>

namespace win16::internal {

ItemList::Item ItemList::Make(LPARAM value) const {
    Item item;
    if (hasStrings_)
        item.text = TextArg(value);
    else
        item.data = static_cast<DWORD>(value);
    return item;
}

long ItemList::Cost(const Item &item) const {
    long cost = kItemOverhead;
    if (hasStrings_)
        cost += static_cast<long>(item.text.size()) + 1;
    return cost;
}

bool ItemList::Fits(const Item &item) const {
    // The limit is 65535 - 512 = 65023 bytes, and an item that lands exactly on it still fits. A
    // ten-character string costs 4 + 10 + 1 = 15.
    return bytesUsed_ + Cost(item) <= kHeapBytes - kHeapFixedOverhead;
}

int ItemList::Add(LPARAM value) {
    Item item = Make(value);
    if (!Fits(item))
        return LB_ERRSPACE;
    auto at = items_.end();
    if (sorted_ && hasStrings_)
        at = std::upper_bound(items_.begin(), items_.end(), item, [](const Item &a, const Item &b) {
            return CompareNoCase(a.text, b.text) < 0;
        });
    int index = static_cast<int>(at - items_.begin());
    // Charged before the insert, because the move may leave item.text empty and Cost would then
    // come out too small.
    bytesUsed_ += Cost(item);
    items_.insert(at, std::move(item));
    return index;
}

int ItemList::Insert(int index, LPARAM value) {
    if (index == -1)
        index = Count();
    if (index < 0 || index > Count())
        return LB_ERR;
    Item item = Make(value);
    if (!Fits(item))
        return LB_ERRSPACE;
    bytesUsed_ += Cost(item);
    items_.insert(items_.begin() + index, std::move(item));
    return index;
}

int ItemList::Delete(int index) {
    if (!Valid(index))
        return LB_ERR;
    // Cost has to be read while the item still exists, so this precedes the erase.
    bytesUsed_ -= Cost(items_[static_cast<size_t>(index)]);
    items_.erase(items_.begin() + index);
    return Count();
}

void ItemList::Clear() {
    items_.clear();
    bytesUsed_ = 0;
}

LRESULT ItemList::CopyText(int index, LPARAM buffer) const {
    if (!Valid(index) || !buffer)
        return LB_ERR;
    char *out = reinterpret_cast<char *>(buffer);
    if (!hasStrings_) {
        DWORD data = Data(index);
        std::memcpy(out, &data, sizeof data);
        return sizeof data;
    }
    const std::string &text = Text(index);
    // The copied zero is not in the returned length, so the buffer needs TextLength + 1 bytes.
    std::memcpy(out, text.c_str(), text.size() + 1);
    return static_cast<LRESULT>(text.size());
}

LRESULT ItemList::TextLength(int index) const {
    if (!Valid(index))
        return LB_ERR;
    return hasStrings_ ? static_cast<LRESULT>(Text(index).size()) : static_cast<LRESULT>(sizeof(DWORD));
}

int ItemList::Find(int start, LPARAM value, bool exact) const {
    int count = Count();
    if (count == 0)
        return LB_ERR;
    std::string wanted = hasStrings_ ? TextArg(value) : std::string();
    // When start is the last item, first equals count: the halving branch checks for that before
    // reading, and the loop's modulo turns it into 0.
    int first = Valid(start) ? start + 1 : 0;
    if (exact && sorted_ && hasStrings_) {
        // A sorted list holds its equal items side by side in the search's own order, so
        // they are found by halving: the first of them after start, else (wrapping around)
        // the first of all.
        auto less = [](const Item &a, const std::string &b) { return CompareNoCase(a.text, b) < 0; };
        auto lo = std::lower_bound(items_.begin(), items_.end(), wanted, less);
        if (lo == items_.end() || CompareNoCase(lo->text, wanted) != 0)
            return LB_ERR;
        int low = static_cast<int>(lo - items_.begin());
        // With equal items at 3 to 5, start 3 gives 4, while start 5 gives first = 6, which
        // doesn't match, and so wraps to 3.
        if (first > low && first < count && CompareNoCase(Text(first), wanted) == 0)
            return first;
        return low;
    }
    for (int step = 0; step < count; ++step) {
        // With five items and start 2, the order is 3, 4, 0, 1, 2, so start itself is tried last.
        int i = (first + step) % count;
        bool match;
        if (!hasStrings_)
            match = Data(i) == static_cast<DWORD>(value);
        else if (exact)
            match = CompareNoCase(Text(i), wanted) == 0;
        else
            match = StartsWithNoCase(Text(i), wanted);
        if (match)
            return i;
    }
    return LB_ERR;
}

} // namespace win16::internal
