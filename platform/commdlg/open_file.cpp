// GetOpenFileName: the Open dialog of the common dialogs, laid out as Windows 3.1 lays it out
// and made on the spot, as a message box is.
//
// "File Name:" with its field and the files of the folder shown that match the type chosen
// (sorted, without regard to case), "Directories:" with the folder's path and its folders
// ("[..]" for the one above it, then "[name]" for each inside it), "List Files of Type:" with
// the filter's types, OK and Cancel. A click on a file puts its name in the field; a double
// click on a file, or OK (Enter) with a name in the field, chooses it; a double click on a
// folder, or Enter with the focus on the folders, opens it; a name with * or ? in the field
// becomes the files' pattern; a folder's name opens that folder. A name that is no file is
// refused in a message box when the flags ask for an existing file or path. Patterns are
// those of DOS: * and ?, without regard to case, several separated by ";", "*.*" matching
// every name.
//
// Where it differs from Windows 3.1: the stand-in has no drives (Linux has one tree), so
// there is no "Drives:" list and the folder's path is a Linux path; names starting with "."
// (hidden on Linux) are not listed; the Read Only box and the Help button are not there
// (OFN_HIDEREADONLY and no OFN_SHOWHELP are taken as given); hooks, templates and custom
// filters are not used; on a Windows 95 version the dialog keeps this layout, in Windows
// 95's look.
#include "../user/dialog_internal.h"

#include <commdlg.h>
#include <win16/kernel.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace win16::internal {
namespace {

constexpr int16_t kFoldersLabel = -1;

struct FileType {
    std::string description;
    std::string pattern;
};

struct OpenDialog {
    LPOPENFILENAME ofn = nullptr;
    std::vector<FileType> types;
    size_t type = 0;
    std::string pattern; // the files' pattern now (the type's, or one typed)
    fs::path folder;
    std::string caption;
    bool chosen = false;
    DWORD error = 0;
};

DWORD &LastError() {
    static DWORD error = 0;
    return error;
}

std::map<WORD, OpenDialog *> &Dialogs() {
    static std::map<WORD, OpenDialog *> dialogs;
    return dialogs;
}

std::vector<FileType> ReadFilter(LPCSTR filter) {
    std::vector<FileType> types;
    // Pairs of zero-terminated texts; an empty text ends them. A description without its
    // pattern is dropped.
    while (filter != nullptr && *filter != '\0' && types.size() < 64) {
        FileType t;
        t.description = filter;
        filter += t.description.size() + 1;
        if (*filter == '\0')
            break;
        t.pattern = filter;
        filter += t.pattern.size() + 1;
        types.push_back(std::move(t));
    }
    if (types.empty())
        types.push_back(FileType{"All Files (*.*)", "*.*"});
    return types;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A DOS wildcard match without regard to case.
bool Matches(const char *pattern, const char *name) {
    for (; *pattern != '\0'; ++pattern, ++name) {
        if (*pattern == '*') {
            for (const char *rest = name;; ++rest) {
                if (Matches(pattern + 1, rest))
                    return true;
                if (*rest == '\0')
                    return false;
            }
        }
        if (*name == '\0' || (*pattern != '?' && Lower(*pattern) != Lower(*name)))
            return false;
    }
    return *name == '\0';
}

bool MatchesAny(const std::string &patterns, const std::string &name) {
    size_t start = 0;
    while (start <= patterns.size()) {
        size_t end = patterns.find(';', start);
        std::string one = patterns.substr(start, end == std::string::npos ? std::string::npos : end - start);
        while (!one.empty() && one.front() == ' ')
            one.erase(one.begin());
        while (!one.empty() && one.back() == ' ')
            one.pop_back();
        if (one == "*.*" || (!one.empty() && Matches(one.c_str(), name.c_str())))
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}

bool Wildcards(const std::string &text) { return text.find_first_of("*?") != std::string::npos; }

bool IsFolder(const fs::path &p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool IsFile(const fs::path &p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// A path as DOS finds it: an entry matched without regard to case where the name as
// written is not there.
fs::path Resolved(const fs::path &p) {
    char resolved[4096];
    if (dos::ResolvePathCase(p.c_str(), resolved, sizeof resolved))
        return fs::path(resolved);
    return p;
}

void SortNoCase(std::vector<std::string> &names) {
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string &a, const std::string &b) { return lstrcmpi(a.c_str(), b.c_str()) < 0; });
}

void Fill(HWND dlg, OpenDialog &d) {
    std::vector<std::string> files, folders;
    std::error_code ec;
    for (fs::directory_iterator it(d.folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        if (IsFolder(it->path()))
            folders.push_back(name);
        else if (MatchesAny(d.pattern, name))
            files.push_back(name);
    }
    SortNoCase(files);
    SortNoCase(folders);
    SendDlgItemMessage(dlg, lst1, LB_RESETCONTENT, 0, 0);
    for (const std::string &f : files)
        SendDlgItemMessage(dlg, lst1, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.c_str()));
    SendDlgItemMessage(dlg, lst2, LB_RESETCONTENT, 0, 0);
    if (d.folder.has_parent_path() && d.folder != d.folder.root_path())
        SendDlgItemMessage(dlg, lst2, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("[..]"));
    for (const std::string &f : folders) {
        std::string item = "[" + f + "]";
        SendDlgItemMessage(dlg, lst2, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
    SetDlgItemText(dlg, stc1, d.folder.string().c_str());
}

void OpenFolder(HWND dlg, OpenDialog &d, const fs::path &folder) {
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(folder, ec);
    d.folder = ec ? folder : canonical;
    Fill(dlg, d);
    SetDlgItemText(dlg, edt1, d.pattern.c_str());
}

// The folder item of the folders' list at index: "[..]" goes up.
fs::path FolderItem(HWND dlg, OpenDialog &d, int index) {
    char text[1024] = "";
    if (SendDlgItemMessage(dlg, lst2, LB_GETTEXTLEN, WPARAM(index), 0) >= LRESULT(sizeof text))
        return d.folder;
    SendDlgItemMessage(dlg, lst2, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text));
    std::string name(text);
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']')
        name = name.substr(1, name.size() - 2);
    return name == ".." ? d.folder.parent_path() : d.folder / name;
}

void Refuse(HWND dlg, const OpenDialog &d, const std::string &name, const char *what, const char *verify) {
    std::string text = name + "\n" + what + "\nPlease verify the correct " + verify + " was given.";
    MessageBox(dlg, text.c_str(), d.caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
    SetFocus(GetDlgItem(dlg, edt1));
    SendDlgItemMessage(dlg, edt1, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
}

// Hands the chosen file back; ends the dialog (FALSE with FNERR_BUFFERTOOSMALL when the
// caller's buffer is too small for the path: its first two bytes then hold the size needed).
void Choose(HWND dlg, OpenDialog &d, const fs::path &file) {
    OPENFILENAME &o = *d.ofn;
    std::string path = file.string();
    std::string name = file.filename().string();
    if (o.lpstrFile == nullptr || path.size() + 1 > o.nMaxFile || path.size() + 1 > 0xFFFF) {
        if (o.lpstrFile != nullptr && o.nMaxFile >= 2) {
            WORD needed = static_cast<WORD>(std::min<size_t>(path.size() + 1, 0xFFFF));
            std::memcpy(o.lpstrFile, &needed, sizeof needed);
        }
        d.error = FNERR_BUFFERTOOSMALL;
        EndDialog(dlg, FALSE);
        return;
    }
    std::memcpy(o.lpstrFile, path.c_str(), path.size() + 1);
    o.nFileOffset = static_cast<UINT>(path.size() - name.size());
    size_t dot = name.rfind('.');
    o.nFileExtension = static_cast<UINT>(dot == std::string::npos || dot == 0 ? path.size()
                                                                               : o.nFileOffset + dot + 1);
    if (o.lpstrFileTitle != nullptr && o.nMaxFileTitle > 0) {
        size_t n = std::min<size_t>(name.size(), o.nMaxFileTitle - 1);
        std::memcpy(o.lpstrFileTitle, name.c_str(), n);
        o.lpstrFileTitle[n] = '\0';
    }
    o.nFilterIndex = static_cast<DWORD>(d.type + 1);
    d.chosen = true;
    EndDialog(dlg, TRUE);
}

// OK, or Enter: what the field (or the focused folder) says.
void Accept(HWND dlg, OpenDialog &d) {
    if (GetFocus() == GetDlgItem(dlg, lst2)) {
        int sel = static_cast<int>(SendDlgItemMessage(dlg, lst2, LB_GETCURSEL, 0, 0));
        if (sel >= 0) {
            OpenFolder(dlg, d, FolderItem(dlg, d, sel));
            return;
        }
    }
    char text[1024] = "";
    GetDlgItemText(dlg, edt1, text, sizeof text);
    std::string typed(text);
    while (!typed.empty() && typed.front() == ' ')
        typed.erase(typed.begin());
    while (!typed.empty() && typed.back() == ' ')
        typed.pop_back();
    if (typed.empty())
        return;
    fs::path given(typed);
    fs::path full = given.is_absolute() ? given : d.folder / given;
    if (Wildcards(typed)) {
        // A pattern, perhaps in another folder.
        fs::path folder = full.parent_path();
        if (!IsFolder(Resolved(folder))) {
            Refuse(dlg, d, typed, "Path not found.", "path");
            return;
        }
        d.pattern = full.filename().string();
        OpenFolder(dlg, d, Resolved(folder));
        return;
    }
    fs::path found = Resolved(full);
    if (IsFolder(found)) {
        OpenFolder(dlg, d, found);
        return;
    }
    const DWORD flags = d.ofn->Flags;
    if (!IsFile(found) && d.ofn->lpstrDefExt != nullptr && *d.ofn->lpstrDefExt != '\0' &&
        !full.has_extension()) {
        fs::path withExtension = Resolved(fs::path(full.string() + "." + d.ofn->lpstrDefExt));
        if (IsFile(withExtension))
            found = withExtension;
    }
    if (!IsFile(found)) {
        if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !IsFolder(Resolved(full.parent_path()))) {
            Refuse(dlg, d, typed, "Path not found.", "path");
            return;
        }
        if (flags & OFN_FILEMUSTEXIST) {
            Refuse(dlg, d, typed, "File not found.", "filename");
            return;
        }
    }
    Choose(dlg, d, found);
}

void Centre(HWND dlg, HWND owner) {
    RECT r, o;
    GetWindowRect(dlg, &r);
    if (owner != HWND{} && IsWindow(owner))
        GetWindowRect(owner, &o);
    else
        o = RECT{0, 0, int16_t(GetSystemMetrics(SM_CXSCREEN)), int16_t(GetSystemMetrics(SM_CYSCREEN))};
    int w = r.right - r.left, h = r.bottom - r.top;
    int x = std::clamp((o.left + o.right - w) / 2, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - w));
    int y = std::clamp((o.top + o.bottom - h) / 2, 0, std::max(0, GetSystemMetrics(SM_CYSCREEN) - h));
    SetWindowPos(dlg, HWND{}, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL OpenDialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto it = Dialogs().find(WORD(dlg));
    if (it == Dialogs().end())
        return FALSE;
    OpenDialog &d = *it->second;
    switch (msg) {
    case WM_INITDIALOG: {
        Centre(dlg, d.ofn->hwndOwner);
        for (const FileType &t : d.types)
            SendDlgItemMessage(dlg, cmb1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.description.c_str()));
        SendDlgItemMessage(dlg, cmb1, CB_SETCURSEL, WPARAM(d.type), 0);
        SendDlgItemMessage(dlg, edt1, EM_LIMITTEXT, 1023, 0);
        Fill(dlg, d);
        std::string first = d.pattern;
        if (d.ofn->lpstrFile != nullptr && d.ofn->nMaxFile > 0) {
            std::string given(d.ofn->lpstrFile, strnlen(d.ofn->lpstrFile, d.ofn->nMaxFile));
            std::string name = fs::path(given).filename().string();
            if (!name.empty())
                first = name;
        }
        SetDlgItemText(dlg, edt1, first.c_str());
        SetFocus(GetDlgItem(dlg, edt1));
        SendDlgItemMessage(dlg, edt1, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
        return FALSE;
    }
    case WM_COMMAND: {
        const int id = static_cast<int16_t>(wParam);
        const int code = HIWORD(lParam);
        if (id == IDOK) {
            Accept(dlg, d);
        } else if (id == IDCANCEL) {
            EndDialog(dlg, FALSE);
        } else if (id == lst1 && (code == LBN_SELCHANGE || code == LBN_DBLCLK)) {
            int sel = static_cast<int>(SendDlgItemMessage(dlg, lst1, LB_GETCURSEL, 0, 0));
            char name[1024] = "";
            if (sel >= 0 && SendDlgItemMessage(dlg, lst1, LB_GETTEXTLEN, WPARAM(sel), 0) < LRESULT(sizeof name)) {
                SendDlgItemMessage(dlg, lst1, LB_GETTEXT, WPARAM(sel), reinterpret_cast<LPARAM>(name));
                SetDlgItemText(dlg, edt1, name);
                if (code == LBN_DBLCLK)
                    Choose(dlg, d, d.folder / name);
            }
        } else if (id == lst2 && code == LBN_DBLCLK) {
            int sel = static_cast<int>(SendDlgItemMessage(dlg, lst2, LB_GETCURSEL, 0, 0));
            if (sel >= 0)
                OpenFolder(dlg, d, FolderItem(dlg, d, sel));
        } else if (id == cmb1 && code == CBN_SELCHANGE) {
            int sel = static_cast<int>(SendDlgItemMessage(dlg, cmb1, CB_GETCURSEL, 0, 0));
            if (sel >= 0 && size_t(sel) < d.types.size()) {
                d.type = size_t(sel);
                d.pattern = d.types[d.type].pattern;
                Fill(dlg, d);
                SetDlgItemText(dlg, edt1, d.pattern.c_str());
            }
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

} // namespace
} // namespace win16::internal

using namespace win16::internal;

extern "C" DWORD CommDlgExtendedError(void) { return LastError(); }

extern "C" BOOL GetOpenFileName(LPOPENFILENAME lpofn) {
    LastError() = 0;
    if (lpofn == nullptr || lpofn->lStructSize != sizeof(OPENFILENAME)) {
        LastError() = CDERR_STRUCTSIZE;
        return FALSE;
    }
    OpenDialog d;
    d.ofn = lpofn;
    d.types = ReadFilter(lpofn->lpstrFilter);
    d.type = lpofn->nFilterIndex >= 1 && lpofn->nFilterIndex <= d.types.size() ? lpofn->nFilterIndex - 1 : 0;
    d.pattern = d.types[d.type].pattern;
    d.caption = lpofn->lpstrTitle != nullptr ? lpofn->lpstrTitle : "Open";
    // The folder shown first: the one asked for, else that of the name given, else the
    // current one.
    std::error_code ec;
    std::string given = lpofn->lpstrFile != nullptr && lpofn->nMaxFile > 0
                            ? std::string(lpofn->lpstrFile, strnlen(lpofn->lpstrFile, lpofn->nMaxFile))
                            : std::string();
    if (lpofn->lpstrInitialDir != nullptr && IsFolder(Resolved(lpofn->lpstrInitialDir)))
        d.folder = Resolved(lpofn->lpstrInitialDir);
    else if (!given.empty() && fs::path(given).has_parent_path() && IsFolder(Resolved(fs::path(given).parent_path())))
        d.folder = Resolved(fs::path(given).parent_path());
    else
        d.folder = fs::current_path(ec);
    fs::path canonical = fs::weakly_canonical(d.folder, ec);
    if (!ec)
        d.folder = canonical;

    // Windows 3.1's layout, in dialog units of MS Sans Serif 8.
    const DWORD child = WS_CHILD | WS_VISIBLE;
    const win16::res::ControlTemplate controls[] = {
        {"STATIC", "File &Name:", stc3, child | SS_LEFT, 6, 6, 76, 9},
        {"EDIT", "", edt1, child | WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, 6, 16, 90, 12},
        {"LISTBOX", "", lst1, child | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, 6, 32, 90, 68},
        {"STATIC", "&Directories:", kFoldersLabel, child | SS_LEFT | WS_GROUP, 110, 6, 92, 9},
        {"STATIC", "", stc1, child | SS_LEFT | SS_NOPREFIX, 110, 18, 92, 9},
        {"LISTBOX", "", lst2, child | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, 110, 32, 92, 68},
        {"STATIC", "List Files of &Type:", stc2, child | SS_LEFT | WS_GROUP, 6, 104, 90, 9},
        {"COMBOBOX", "", cmb1, child | WS_BORDER | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, 6, 114, 90, 60},
        {"BUTTON", "OK", IDOK, child | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 208, 6, 50, 14},
        {"BUTTON", "Cancel", IDCANCEL, child | WS_TABSTOP | BS_PUSHBUTTON, 208, 24, 50, 14},
    };
    win16::res::DialogTemplate t{};
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
    t.cx = 264;
    t.cy = 134;
    t.caption = d.caption.c_str();
    t.fontName = "MS Sans Serif";
    t.pointSize = 8;
    t.controls = controls;
    t.controlCount = static_cast<WORD>(std::size(controls));

    HWND dialog{};
    struct Forget {
        HWND &dialog;
        ~Forget() { Dialogs().erase(WORD(dialog)); }
    } forget{dialog};
    int answer = RunDialogBox(lpofn->hInstance, t, lpofn->hwndOwner, OpenDialogProc, 0, [&](HWND dlg) {
        dialog = dlg;
        Dialogs()[WORD(dlg)] = &d;
    });
    if (answer < 0) {
        LastError() = CDERR_INITIALIZATION;
        return FALSE;
    }
    LastError() = d.error;
    return d.chosen ? TRUE : FALSE;
}
