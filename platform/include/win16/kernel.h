// KERNEL: version, tasks, modules, profile files, resources, memory, DOS text files.
#pragma once

#include "types.h"

#include <cstdio>

extern "C" {

// Version: major in the low byte, minor in the high byte of the low word; the high word
// holds the DOS version (5.0).
DWORD GetVersion(void);

// Tasks
HTASK GetCurrentTask(void);

// Modules. A system library is a shared object; see win16/module.h for its start-up routine.
HINSTANCE LoadLibrary(LPCSTR lpLibFileName);
void FreeLibrary(HINSTANCE hLibModule);
typedef void (*FARPROC)(void);
FARPROC GetProcAddress(HINSTANCE hModule, LPCSTR lpProcName);
HMODULE GetModuleHandle(LPCSTR lpModuleName);
int GetModuleFileName(HINSTANCE hInstance, LPSTR lpFilename, int nSize);

// Profile files. WIN.INI and private profile files live in the Windows directory unless the
// file name holds a path.
int GetProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, int nDefault);
int GetProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                     int nSize);
BOOL WriteProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString);
UINT GetPrivateProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, int nDefault, LPCSTR lpFileName);
int GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                            LPSTR lpReturnedString, int nSize, LPCSTR lpFileName);
BOOL WritePrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                               LPCSTR lpFileName);
UINT GetWindowsDirectory(LPSTR lpBuffer, UINT uSize);

// Resources
int LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int nBufferMax);

// Memory
void UnlockSegment(UINT segment);
void LockSegment(UINT segment);
// Global memory blocks, as the clipboard takes them: a handle for a block of bytes (zeroed),
// locked for a pointer to them. A block is at most 16 MiB (GlobalAlloc answers 0 beyond, and
// when no handle is left); GlobalFree answers 0, or the handle itself when it is none.
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GMEM_DDESHARE 0x2000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
HGLOBAL GlobalAlloc(UINT fuAlloc, DWORD cbAlloc);
HGLOBAL GlobalFree(HGLOBAL hglb);
void *GlobalLock(HGLOBAL hglb);   // nullptr for no block
BOOL GlobalUnlock(HGLOBAL hglb);  // TRUE while the block stays locked
DWORD GlobalSize(HGLOBAL hglb);   // 0 for no block

} // extern "C"

namespace win16 {
// The widest vectors that the scanning code of the run-time and of the libraries uses, in
// bytes: 64 (AVX-512 BW with BMI2), 32 (AVX2) or 16 (SSE2, which every x86-64 processor
// has); 0 on other processors, which run plain code. The setting QV_VECTOR_WIDTH (16 or 32;
// win16::GetSettings().vectorWidth) caps it, so that the narrower code runs, and is tested,
// on a machine that has wider; a width the processor lacks is never taken. Scanning code
// asks once per scan it sets out on, not per line.
int VectorWidth();
// The processor has vectors of that width (0, plain code, is always there).
bool VectorWidthAvailable(int width);
} // namespace win16

// The C run-time's buffered text-mode file reading of DOS, for the index and contents
// readers: CR LF reads as LF, a lone CR as itself, byte 0x1A ends the file, seeks are byte
// offsets into the file. A file name that does not exist as written is matched without
// regard to case in its directory, as DOS does.
namespace win16::dos {
struct File;
// mode "r" (text) or "rb" (binary; no translation). Answers nullptr when the file can't be
// opened; only a regular file opens (a directory, FIFO or device answers nullptr, without
// blocking).
File *fopen(const char *path, const char *mode);
int fclose(File *f);
// Reads up to n - 1 characters, stopping after a line feed; answers nullptr at end of file.
char *fgets(char *buffer, int n, File *f);
// The next line exactly as fgets(buffer, n, f) reads it, for a reader that looks at each
// line once: answers its characters and their count in *length (NULs counted; no
// terminating zero), and in *textLength (may be null) the count before the first NUL, the
// length fgets' text would have; nullptr at the end of the file. A line that stands in the
// file's block untranslated (no CR, no 0x1A) is answered in place, valid until the next
// call on f; any other is read into buffer (n bytes) and answered there.
const char *ReadLine(File *f, char *buffer, int n, size_t *length, size_t *textLength);
// For a text-mode reader that scans ahead of ReadLine and passes over whole lines without
// reading them: the unread bytes as they stand in the file's block, before any text-mode
// rule, at least least of them when the file holds that many and the block has room (the
// unread rest moves to the start of the block and the block is filled after it); their
// count in *length. nullptr at the end of the file (or of the text, after 0x1A) and in
// binary mode. Valid until the next call on f.
const char *PeekBytes(File *f, size_t least, size_t *length);
// Passes over n of the bytes that PeekBytes answered (n is cut to that count). The caller
// keeps the text-mode rules: it passes only over whole lines, each ended by its line feed,
// with no 0x1A among them; a CR LF pair is then passed over as the line end it reads as.
void SkipBytes(File *f, size_t n);
// The size of the block PeekBytes answers from: a longer line never stands whole in it.
constexpr size_t BlockSize = 256 * 1024;
size_t fread(void *buffer, size_t size, size_t count, File *f);
int fgetc(File *f);
// SEEK_SET, SEEK_CUR, SEEK_END with byte offsets; 0 on success.
int fseek(File *f, long offset, int origin);
long ftell(File *f);
int feof(File *f);
// The path under which a file is opened: the name itself when it exists, else the entry of
// its directory whose name equals it without regard to case, else the name itself.
// Directories along the path are matched the same way.
bool ResolvePathCase(const char *path, char *resolved, size_t size);
} // namespace win16::dos
