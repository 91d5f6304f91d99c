// The per-instance resource tables that LoadLibrary fills and USER and GDI read.
//
// A name is matched without regard to case; a MAKEINTRESOURCE value is matched by number,
// and a name "#123" means number 123. Unknown instances and names answer nullptr.
#pragma once

#include <win16/module.h>

namespace win16::internal {

const res::DialogTemplate *FindDialogTemplate(HINSTANCE instance, LPCSTR nameOrNumber);
const res::Picture *FindBitmap(HINSTANCE instance, LPCSTR nameOrNumber);
const res::Picture *FindIcon(HINSTANCE instance, LPCSTR nameOrNumber);
const res::MenuTemplate *FindMenuTemplate(HINSTANCE instance, LPCSTR nameOrNumber);
const res::AcceleratorTable *FindAcceleratorTable(HINSTANCE instance, LPCSTR nameOrNumber);

// The string of the instance's string table with this id, or nullptr.
const char *FindString(HINSTANCE instance, UINT id);

// Used by the module loader.
void RegisterResources(HINSTANCE instance, const res::ModuleResources *resources);
void UnregisterResources(HINSTANCE instance);

} // namespace win16::internal
