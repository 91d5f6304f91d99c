// The resource tables of each module instance, and LoadString.
#include "resources_internal.h"

#include <win16/kernel.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <strings.h>

namespace win16::internal {
namespace {

// Maps each instance to the resource tables registered for it, and every lookup below starts here.
// As a function-local static it is built on first use, so it is ready even if called during static
// initialization. It holds borrowed pointers only.
std::map<WORD, const res::ModuleResources *> &Tables() {
    static std::map<WORD, const res::ModuleResources *> tables;
    return tables;
}

const res::ModuleResources *TableOf(HINSTANCE instance) {
    auto it = Tables().find(instance);
    return it == Tables().end() ? nullptr : it->second;
}

// A resource is wanted either by number (MAKEINTRESOURCE or "#123") or by name.
struct ResourceKey {
    bool byNumber = false;
    WORD number = 0;
    const char *name = nullptr;
};

// Returns false for a key that can match nothing. The integer test comes first because such a
// value is not an address and must not be dereferenced; it also catches a null pointer, which
// reads as number 0 and is refused. "#123" gives number 123, while "#", "#12x" and "#70000" fail.
bool ParseKey(LPCSTR nameOrNumber, ResourceKey &key) {
    if (IS_INTRESOURCE(nameOrNumber)) {
        key.byNumber = true;
        key.number = static_cast<WORD>(reinterpret_cast<uintptr_t>(nameOrNumber));
        return key.number != 0;
    }
    if (nameOrNumber[0] == '#') {
        char *end = nullptr;
        unsigned long n = std::strtoul(nameOrNumber + 1, &end, 10);
        if (end == nameOrNumber + 1 || *end != '\0' || n > 0xFFFF)
            return false;
        key.byNumber = true;
        key.number = static_cast<WORD>(n);
        return true;
    }
    key.name = nameOrNumber;
    return true;
}

// An entry that has a name is found by that name alone and its number is ignored; only unnamed
// entries answer to a number.
bool Matches(const ResourceKey &key, const char *name, WORD number) {
    if (key.byNumber)
        return name == nullptr && number == key.number;
    return name != nullptr && strcasecmp(name, key.name) == 0;
}

// Searches linearly, so of two entries with the same key the first in the array wins.
template <typename T>
const T *FindIn(const T *items, WORD count, LPCSTR nameOrNumber) {
    ResourceKey key;
    if (items == nullptr || !ParseKey(nameOrNumber, key))
        return nullptr;
    for (WORD i = 0; i < count; ++i)
        if (Matches(key, items[i].name, items[i].number))
            return &items[i];
    return nullptr;
}

// A resource of one kind of the instance's tables: the kind's array and its count.
template <typename T>
const T *FindOf(HINSTANCE instance, LPCSTR nameOrNumber, const T *res::ModuleResources::*items,
                WORD res::ModuleResources::*count) {
    const res::ModuleResources *t = TableOf(instance);
    // The two member pointers must name the array and count of the same kind, since the count is
    // the only bound on the search.
    return t ? FindIn(t->*items, t->*count, nameOrNumber) : nullptr;
}

} // namespace

// Keeps the pointer without copying, so the tables must stay valid until UnregisterResources.
// Registering an instance again replaces its entry; a null table leaves any earlier one in place.
void RegisterResources(HINSTANCE instance, const res::ModuleResources *resources) {
    if (resources != nullptr)
        Tables()[instance] = resources;
}

void UnregisterResources(HINSTANCE instance) { Tables().erase(instance); }

const res::DialogTemplate *FindDialogTemplate(HINSTANCE instance, LPCSTR nameOrNumber) {
    return FindOf(instance, nameOrNumber, &res::ModuleResources::dialogs, &res::ModuleResources::dialogCount);
}

const res::Picture *FindBitmap(HINSTANCE instance, LPCSTR nameOrNumber) {
    return FindOf(instance, nameOrNumber, &res::ModuleResources::bitmaps, &res::ModuleResources::bitmapCount);
}

const res::Picture *FindIcon(HINSTANCE instance, LPCSTR nameOrNumber) {
    return FindOf(instance, nameOrNumber, &res::ModuleResources::icons, &res::ModuleResources::iconCount);
}

const res::MenuTemplate *FindMenuTemplate(HINSTANCE instance, LPCSTR nameOrNumber) {
    return FindOf(instance, nameOrNumber, &res::ModuleResources::menus, &res::ModuleResources::menuCount);
}

const res::AcceleratorTable *FindAcceleratorTable(HINSTANCE instance, LPCSTR nameOrNumber) {
    return FindOf(instance, nameOrNumber, &res::ModuleResources::accelerators,
                  &res::ModuleResources::acceleratorCount);
}

const char *FindString(HINSTANCE instance, UINT id) {
    const res::ModuleResources *t = TableOf(instance);
    if (t == nullptr || t->strings == nullptr)
        return nullptr;
    for (WORD i = 0; i < t->stringCount; ++i)
        if (t->strings[i].id == id)
            return t->strings[i].text;
    return nullptr;
}

} // namespace win16::internal

extern "C" int LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int nBufferMax) {
    // Besides refusing an unusable buffer, this keeps nBufferMax - 1 from going negative and
    // turning into a huge size_t below.
    if (lpBuffer == nullptr || nBufferMax <= 0)
        return 0;
    const char *text = win16::internal::FindString(hInstance, uID);
    if (text == nullptr) {
        lpBuffer[0] = '\0';
        return 0;
    }
    size_t n = std::strlen(text);
    // Leaves room for the terminating zero: "Hello" with nBufferMax 4 is stored as "Hel" and
    // answers 3.
    if (n > static_cast<size_t>(nBufferMax - 1))
        n = static_cast<size_t>(nBufferMax - 1);
    std::memcpy(lpBuffer, text, n);
    lpBuffer[n] = '\0';
    return static_cast<int>(n);
}
