// Files the host holds in memory in place of files on disk (win16::HoldFileInMemory in
// win16/host.h), for the DOS file reading.
#pragma once

namespace win16::internal {
// A descriptor of its own (close-on-exec) for the bytes held for path, named as DOS names
// are (without regard to case); -1 when nothing is held for it.
int OpenHeldFile(const char *path);
} // namespace win16::internal
