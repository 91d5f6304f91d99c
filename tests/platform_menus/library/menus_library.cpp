// The menus test library: a system library that only holds resources (menus.rc).
#include <win16/module.h>

extern const win16::res::ModuleResources MenusTestResources;

WIN16_MODULE("MENUTEST", nullptr, 0, &MenusTestResources);
