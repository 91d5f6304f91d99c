// Writes the C++ source holding a script's resource tables.
#pragma once

#include "script.h"

#include <string>

namespace qvrc {

// The source defines `const win16::res::ModuleResources <symbol>` (external linkage); the
// tables it points to have internal linkage.
std::string WriteSource(const Script &script, const std::string &symbol,
                        const std::string &scriptName);

} // namespace qvrc
