// The clipboard with the rules of Windows 3.1: one window has it open at a time; EmptyClipboard
// makes the opener the owner (the old one hears WM_DESTROYCLIPBOARD) and frees the data;
// data goes in and out only while the caller's task has it open; a format put there without
// data is rendered by the owner on request (WM_RENDERFORMAT), and when the owner goes
// (WM_RENDERALLFORMATS). And the Open dialog's answers to its caller: the path, its name's
// and extension's places, a buffer too small, a cancel.
#include "user_fixture.h"

#include <commdlg.h>
#include <win16/automation.h>
#include <win16/host.h>

#include <cstring>

namespace usertest {
namespace {

namespace au = win16::automation;

// Copies the string and its terminating zero into a new block, so "first" takes 6 bytes. GHND
// memory is movable, so the copy needs a lock for its address, and the unlock brings the count
// back to zero before the handle is passed on.
HGLOBAL Text(const char *text) {
    HGLOBAL h = GlobalAlloc(GHND, DWORD(std::strlen(text) + 1));
    std::memcpy(GlobalLock(h), text, std::strlen(text) + 1);
    GlobalUnlock(h);
    return h;
}

// The text is copied out before the unlock, because the pointer holds only while the block is
// locked. A handle that gives no pointer reads as "(no block)", so a failed lookup shows up as a
// plain mismatch in the comparison.
std::string Read(HANDLE h) {
    const char *p = static_cast<const char *>(GlobalLock(h));
    std::string out = p ? p : "(no block)";
    GlobalUnlock(h);
    return out;
}

class ClipboardTest : public UserTest {};

// TaskScope makes one task the caller for the length of a block, so the two tasks take turns as
// two programs would. The blocks depend on their order: each starts from the clipboard state that
// the one before it left.
TEST_F(ClipboardTest, OneWindowHasItOpenAndTheOwnerIsTheOneThatEmptiedIt) {
    HTASK a = win16::CreateTask("A"), b = win16::CreateTask("B");
    HWND one, two;
    {
        win16::TaskScope s(a);
        one = Top("one");
    }
    {
        win16::TaskScope s(b);
        two = Top("two");
    }
    {
        win16::TaskScope s(a);
        // Nothing has opened the clipboard yet, so both calls must fail even though the calling
        // task has a window.
        EXPECT_FALSE(EmptyClipboard()) << "not open";
        EXPECT_EQ(SetClipboardData(CF_TEXT, Text("x")), HANDLE{}) << "not open";
        ASSERT_TRUE(OpenClipboard(one));
        EXPECT_EQ(GetOpenClipboardWindow(), one);
    }
    {
        win16::TaskScope s(b);
        // The end of A's block did not close the clipboard; it stays open for window one while
        // task B runs. B can therefore neither open it nor close it on A's behalf.
        EXPECT_FALSE(OpenClipboard(two)) << "another window has it open";
        EXPECT_FALSE(CloseClipboard()) << "another task has it open";
    }
    // The handle is kept in a variable because its size is asked for again after the other window
    // has emptied the clipboard.
    HGLOBAL first = Text("first");
    {
        win16::TaskScope s(a);
        ASSERT_TRUE(EmptyClipboard());
        // Ownership comes from EmptyClipboard, which takes the window that was given to
        // OpenClipboard; opening alone does not change the owner.
        EXPECT_EQ(GetClipboardOwner(), one);
        EXPECT_EQ(SetClipboardData(CF_TEXT, first), first);
        EXPECT_EQ(Read(GetClipboardData(CF_TEXT)), "first");
        EXPECT_TRUE(CloseClipboard());
    }
    // These two queries are made with the clipboard closed, unlike GetClipboardData, which gives
    // nothing then.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(CountClipboardFormats(), 1);
    // Clearing the log here makes the count of WM_DESTROYCLIPBOARD below cover only the emptying
    // by window two.
    Log().clear();
    DWORD changes = win16::ClipboardChanges();
    {
        win16::TaskScope s(b);
        ASSERT_TRUE(OpenClipboard(two));
        EXPECT_EQ(Read(GetClipboardData(CF_TEXT)), "first") << "anyone reads it while it has it open";
        ASSERT_TRUE(EmptyClipboard());
        // No messages are pumped between EmptyClipboard and this check, so the old owner must have
        // been told before the call returned.
        EXPECT_EQ(Only(WM_DESTROYCLIPBOARD).size(), 1u);
        EXPECT_EQ(Only(WM_DESTROYCLIPBOARD).front().hwnd, one) << "the old owner hears it";
        EXPECT_EQ(GlobalSize(first), 0u) << "the old data is freed";
        EXPECT_EQ(GetClipboardOwner(), two);
        EXPECT_EQ(GetClipboardData(CF_TEXT), HANDLE{});
        SetClipboardData(CF_TEXT, Text("second"));
        SetClipboardData(CF_OEMTEXT, Text("oem"));
        // Enumeration starts from 0 and passes the last answer back in: 0 gives CF_TEXT, CF_TEXT
        // gives CF_OEMTEXT, and CF_OEMTEXT gives 0, the end. The formats come in the order they
        // were put there.
        EXPECT_EQ(EnumClipboardFormats(0), UINT(CF_TEXT));
        EXPECT_EQ(EnumClipboardFormats(CF_TEXT), UINT(CF_OEMTEXT));
        EXPECT_EQ(EnumClipboardFormats(CF_OEMTEXT), 0u);
        CloseClipboard();
    }
    EXPECT_GT(win16::ClipboardChanges(), changes);
    EXPECT_EQ(GetClipboardData(CF_TEXT), HANDLE{}) << "closed: nothing comes out";
}

// The owner renders a format it put there without data when one asks for it, and all of them
// when it is destroyed; what it leaves unrendered goes.
LRESULT RendererProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The one who asks has the clipboard open at this moment, so the owner sets the data without
    // opening it. Requests for other formats, such as CF_DIF, are left unanswered.
    if (msg == WM_RENDERFORMAT && wParam == CF_TEXT)
        SetClipboardData(CF_TEXT, Text("rendered"));
    // Here nobody is asking and the clipboard is closed, so the owner has to open it itself. It
    // must not empty it, since that would drop the formats it is about to fill.
    if (msg == WM_RENDERALLFORMATS && OpenClipboard(hwnd)) {
        SetClipboardData(CF_TEXT, Text("rendered at the end"));
        CloseClipboard();
    }
    // Each message still goes on to the recorder, which is what lets the test count the render
    // requests.
    return RecorderProc(hwnd, msg, wParam, lParam);
}

TEST_F(ClipboardTest, AFormatWithoutDataIsRenderedByTheOwnerOnRequestAndAsItGoes) {
    HWND owner = Top("owner");
    SubclassWindowProc(owner, RendererProc);
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    // A null handle announces the format without its data, which puts off the work until
    // WM_RENDERFORMAT or WM_RENDERALLFORMATS.
    SetClipboardData(CF_TEXT, HANDLE{});
    SetClipboardData(CF_DIF, HANDLE{});
    CloseClipboard();
    // Opening with no window leaves the owner as it was, because nothing is emptied, so the
    // request still reaches the owner's procedure.
    ASSERT_TRUE(OpenClipboard(HWND{}));
    EXPECT_EQ(Read(GetClipboardData(CF_TEXT)), "rendered");
    EXPECT_EQ(Only(WM_RENDERFORMAT).size(), 1u);
    EXPECT_EQ(Read(GetClipboardData(CF_TEXT)), "rendered") << "rendered once";
    EXPECT_EQ(Only(WM_RENDERFORMAT).size(), 1u);
    CloseClipboard();

    // The first round left real text behind. Emptying and announcing both formats again gives the
    // owner something unrendered to deal with when it is destroyed.
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, HANDLE{});
    SetClipboardData(CF_DIF, HANDLE{});
    // The clipboard has to be closed before the window goes, or the OpenClipboard in the owner's
    // handler would be refused and the text lost.
    CloseClipboard();
    DestroyWindow(owner);
    EXPECT_EQ(Only(WM_RENDERALLFORMATS).size(), 1u);
    EXPECT_EQ(GetClipboardOwner(), HWND{});
    ASSERT_TRUE(OpenClipboard(HWND{}));
    EXPECT_EQ(Read(GetClipboardData(CF_TEXT)), "rendered at the end");
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIF)) << "left unrendered, it went";
    CloseClipboard();
}

TEST_F(ClipboardTest, GlobalBlocksAreHandlesToBytesThatGoOnce) {
    HGLOBAL h = GlobalAlloc(GHND, 10);
    ASSERT_NE(h, HGLOBAL{});
    EXPECT_EQ(GlobalSize(h), 10u);
    char *p = static_cast<char *>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::string(p, 10), std::string(10, '\0')) << "zeroed";
    // The second lock raises the count to 2, so the first unlock leaves 1 and answers TRUE, and
    // the second leaves 0 and answers FALSE. That FALSE means unlocked, not failed.
    EXPECT_TRUE(GlobalLock(h) != nullptr);
    EXPECT_TRUE(GlobalUnlock(h)) << "still locked once";
    EXPECT_FALSE(GlobalUnlock(h));
    // GlobalFree answers null on success and the handle itself on failure, the reverse of what a
    // truth test would suggest.
    EXPECT_EQ(GlobalFree(h), HGLOBAL{});
    EXPECT_EQ(GlobalFree(h), h) << "a second free answers the handle";
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalAlloc(GHND, (16u << 20) + 1), HGLOBAL{}) << "over 16 MiB";
}

// The Open dialog's answers, a case a row: what is typed in the field, and what the caller
// gets back.
struct OpenCase {
    const char *what;
    const char *typed;      // in the field, then Enter (nullptr: Esc)
    DWORD flags;
    DWORD bufferSize;
    BOOL answer;
    const char *file;       // the path's end (under the folder), or "" when not set
    DWORD error;
    const char *boxText;    // a message box on the way ("" for none)
};

// GoogleTest calls this to show the parameter, so a failing row is named by its description.
void PrintTo(const OpenCase &c, std::ostream *os) { *os << c.what; }

class OpenDialog : public UserTest, public ::testing::WithParamInterface<OpenCase> {};

// GetOpenFileName returns only when the dialog is done, so what the user does is queued in input
// beforehand. The steps run in the order they were added, and the answers are checked after the
// call.
TEST_P(OpenDialog, AnswersItsCaller) {
    const OpenCase &c = GetParam();
    qvtest::TempDir dir;
    dir.Write("Guide.HLP", "x");
    dir.Write("read.me", "x");
    HWND owner = Top("owner");
    // The buffer has eight zero bytes more than the dialog is told about, so reading it as a C
    // string ends even when the stated size is filled.
    std::string path(c.bufferSize + 8, '\0');
    char title[16] = "";
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    // The filter is pairs of description and pattern closed by an empty string; the literal's own
    // terminator supplies that last zero. The index counts from 1, so 1 picks *.hlp and read.me
    // stays out of the list.
    ofn.lpstrFilter = "Help Files (*.HLP)\0*.hlp\0All Files (*.*)\0*.*\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = path.data();
    ofn.nMaxFile = c.bufferSize;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
    // The string is named so that the pointer given to lpstrInitialDir stays valid through the
    // call.
    const std::string folder = dir.path().string();
    ofn.lpstrInitialDir = folder.c_str();
    ofn.lpstrDefExt = "hlp";
    ofn.Flags = c.flags;
    std::string box;
    input.Add([&] {
        HWND dlg = au::Find("Open");
        ASSERT_NE(dlg, HWND{});
        EXPECT_EQ(au::Control(dlg, lst1).items, std::vector<std::string>{"Guide.HLP"});
        if (c.typed == nullptr) {
            au::PressEscape(dlg);
            return;
        }
        au::Type(dlg, edt1, c.typed);
        au::PressEnter(dlg);
    });
    if (*c.boxText)
        input.Add([&] {
            HWND b = au::FindMessageBox();
            ASSERT_NE(b, HWND{});
            box = au::ReadMessageBox(b).text;
            au::Answer(b, "OK");
        });
    // Answering the message box leaves the Open dialog up, so another step must cancel it or the
    // call would not return. This is why those rows expect FALSE with error 0, the same as a plain
    // Esc.
    if (*c.boxText)
        input.Add([] { au::PressEscape(au::Find("Open")); });
    EXPECT_EQ(GetOpenFileName(&ofn), c.answer);
    EXPECT_EQ(CommDlgExtendedError(), c.error);
    EXPECT_EQ(box, c.boxText);
    if (*c.file) {
        std::string want = folder + "/" + c.file;
        EXPECT_EQ(std::string(path.c_str()), want);
        EXPECT_EQ(std::string(path.c_str() + ofn.nFileOffset), c.file);
        EXPECT_EQ(std::string(title), c.file);
        // The extension's place is just after the dot: for "Guide.HLP" the text from there is
        // "HLP".
        EXPECT_EQ(std::string(path.c_str() + ofn.nFileExtension), std::string(c.file).substr(std::string(c.file).find('.') + 1));
    }
    // On this error the first two bytes of the path buffer hold a size, not text. With a folder of
    // 20 characters it is 20 + 1 for the slash + 9 for the name + 1 for the zero = 31.
    if (c.error == FNERR_BUFFERTOOSMALL) {
        WORD needed = 0;
        std::memcpy(&needed, path.data(), sizeof needed);
        EXPECT_EQ(needed, folder.size() + 1 + std::strlen("Guide.HLP") + 1) << "the size needed";
    }
}

const OpenCase kOpenCases[] = {
    {"a file's name, found without regard to case", "guide.hlp", OFN_FILEMUSTEXIST, 512, TRUE, "Guide.HLP", 0, ""},
    {"a name without extension takes the default one", "GUIDE", OFN_FILEMUSTEXIST, 512, TRUE, "Guide.HLP", 0, ""},
    {"a file that must exist and does not", "other.hlp", OFN_FILEMUSTEXIST, 512, FALSE, "", 0,
     "other.hlp\nFile not found.\nPlease verify the correct filename was given."},
    {"a path that must exist and does not", "nowhere/other.hlp", OFN_PATHMUSTEXIST, 512, FALSE, "", 0,
     "nowhere/other.hlp\nPath not found.\nPlease verify the correct path was given."},
    {"a new name where none must exist", "new.hlp", 0, 512, TRUE, "new.hlp", 0, ""},
    {"a buffer too small for the path", "Guide.HLP", 0, 8, FALSE, "", FNERR_BUFFERTOOSMALL, ""},
    {"Esc cancels", nullptr, 0, 512, FALSE, "", 0, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, OpenDialog, ::testing::ValuesIn(kOpenCases),
                         [](const auto &info) { return qvtest::TestNameOf(info.param.what); });

// No input is queued, so the refusal has to come from the size check alone, without a dialog to
// answer.
TEST_F(UserTest, TheOpenDialogRefusesAStructureOfAnotherSize) {
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn - 4;
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_STRUCTSIZE));
}

} // namespace
} // namespace usertest
