// Internal access to the stand-in's settings for the other KERNEL files.
#pragma once

#include <string>

namespace win16::internal {
// The Windows directory, created when it does not exist yet.
const std::string &WindowsDirectory();
} // namespace win16::internal
