// The files that stand beside a help file under its own name: the index file (".xqv") and
// the contents file (".cnt").
#pragma once

#include <cstddef>

// The help file path with everything from the last "." of its file name on replaced by the
// extension (".xqv"); a file name without "." gets the extension appended. A "." in a folder
// name is never taken. False (path empty) when the result would not fit in size bytes.
bool SiblingFilePath(const char *helpPath, const char *extension, char *path, int size);
