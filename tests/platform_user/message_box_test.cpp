// Message boxes: real modal dialogs with the standard buttons, recorded for tests.
#include "user_fixture.h"

#include "../../platform/user/window_internal.h"

#include <functional>

using namespace usertest;

namespace {

// Opens message boxes and answers them from inside their own modal loop. MessageBox returns only
// once the box is closed, so a test first queues a callback with input.Add; it runs while the box
// is open, inspects it and posts the key or click that ends it. What it sees goes into locals
// captured by reference, checked after the call returns. With nothing queued, the call ends in a
// win16::NoInput exception.
class MessageBoxTest : public UserTest {};

// Posted, not sent: the callback returns first and the box's loop then handles the key. GetFocus
// is read at the call, so the box must already be open.
void KeyToFocus(WORD vk) { PostMessage(GetFocus(), WM_KEYDOWN, vk, 0); }

TEST_F(MessageBoxTest, AnswersTheButtonAndRecordsTheBox) {
    struct Case {
        const char *name;
        UINT type;
        std::function<void(HWND box)> act;
        int expected;
    } cases[] = {
        {"Enter on OK", MB_OK, [](HWND) { KeyToFocus(VK_RETURN); }, IDOK},
        {"Esc with only OK", MB_OK | MB_ICONEXCLAMATION, [](HWND) { KeyToFocus(VK_ESCAPE); }, IDOK},
        {"Esc with Cancel", MB_OKCANCEL, [](HWND) { KeyToFocus(VK_ESCAPE); }, IDCANCEL},
        {"Close with Cancel", MB_YESNOCANCEL,
         [](HWND b) { PostMessage(b, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL},
        {"Enter on the second default", MB_YESNO | MB_DEFBUTTON2,
         [](HWND) { KeyToFocus(VK_RETURN); }, IDNO},
        {"a click on Retry", MB_ABORTRETRYIGNORE,
         [](HWND b) {
             // The 16-bit WM_COMMAND layout: the id in wParam, the control's handle in the low
             // word of lParam, the notification code in the high word.
             PostMessage(b, WM_COMMAND, IDRETRY, MAKELPARAM(GetDlgItem(b, IDRETRY), BN_CLICKED));
         },
         IDRETRY},
    };
    HWND owner = Top("Windows Help");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The record grows with each box; emptied here, it must hold exactly one entry both during
        // and after the call.
        win16::MessageBoxes().clear();
        // Starting from false makes a case fail if the callback never ran; style alone would not
        // show that for MB_OK, which is 0.
        bool ownerDisabled = false, isBox = false;
        UINT style = 0;
        input.Add([&] {
            HWND box = GetActiveWindow();
            ownerDisabled = !IsWindowEnabled(owner);
            isBox = win16::internal::IsMessageBoxWindow(box);
            style = win16::internal::MessageBoxStyle(box);
            // A failed ASSERT leaves only this lambda, and then nothing is posted to close the
            // box.
            ASSERT_EQ(win16::MessageBoxes().size(), 1u);
            EXPECT_EQ(win16::MessageBoxes()[0].answer, 0); // still open
            c.act(box);
        });
        EXPECT_EQ(MessageBox(owner, "Error: Unable to open index file.", "Windows Help", c.type),
                  c.expected);
        EXPECT_TRUE(ownerDisabled);
        EXPECT_TRUE(isBox);
        EXPECT_EQ(style, c.type);
        EXPECT_TRUE(IsWindowEnabled(owner));
        ASSERT_EQ(win16::MessageBoxes().size(), 1u);
        const auto &r = win16::MessageBoxes()[0];
        EXPECT_EQ(r.owner, owner);
        EXPECT_EQ(r.caption, "Windows Help");
        EXPECT_EQ(r.text, "Error: Unable to open index file.");
        EXPECT_EQ(r.style, c.type);
        EXPECT_EQ(r.answer, c.expected);
        EXPECT_EQ(win16::TopLevelWindows(), std::vector<HWND>{owner});
    }
}

TEST_F(MessageBoxTest, ShowsTheTextCaptionAndButtonTexts) {
    std::string caption, text, yes, no;
    HWND cancel{};
    input.Add([&] {
        HWND box = GetActiveWindow();
        char buffer[64];
        GetWindowText(box, buffer, sizeof buffer);
        caption = buffer;
        // The message text is the control with id 0xFFFF, -1 as a 16-bit word. The buffer is
        // reused, so each result is copied to a string before the next query.
        GetDlgItemText(box, 0xFFFF, buffer, sizeof buffer);
        text = buffer;
        GetDlgItemText(box, IDYES, buffer, sizeof buffer);
        yes = buffer;
        GetDlgItemText(box, IDNO, buffer, sizeof buffer);
        no = buffer;
        cancel = GetDlgItem(box, IDCANCEL);
        KeyToFocus(VK_RETURN);
    });
    EXPECT_EQ(MessageBox(HWND{}, "Replace it?", nullptr, MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(caption, "Error"); // no caption given
    EXPECT_EQ(text, "Replace it?");
    EXPECT_EQ(yes, "&Yes");
    EXPECT_EQ(no, "&No");
    EXPECT_EQ(cancel, HWND{});
}

TEST_F(MessageBoxTest, ItsLoopIsKnownToRunForItsTaskOnly) {
    HTASK boxTask = win16::CreateTask("BOXES"), other = win16::CreateTask("OTHER");
    struct Seen {
        bool box, other, any;
    } before{}, during{}, after{};
    before = {win16::ModalLoopRunning(boxTask), win16::ModalLoopRunning(other), win16::ModalLoopRunning()};
    input.Add([&] {
        during = {win16::ModalLoopRunning(boxTask), win16::ModalLoopRunning(other), win16::ModalLoopRunning()};
        KeyToFocus(VK_RETURN);
    });
    {
        // The loop counts for the task that is current when the box opens, so MessageBox must be
        // called inside this scope.
        win16::TaskScope scope(boxTask);
        EXPECT_EQ(MessageBox(HWND{}, "Replace it?", "Windows Help", MB_OK), IDOK);
    }
    after = {win16::ModalLoopRunning(boxTask), win16::ModalLoopRunning(other), win16::ModalLoopRunning()};
    EXPECT_FALSE(before.box || before.other || before.any);
    EXPECT_TRUE(during.box);
    EXPECT_FALSE(during.other);
    EXPECT_TRUE(during.any);
    EXPECT_FALSE(after.box || after.other || after.any);
}

TEST_F(MessageBoxTest, WithNoInputLeftItThrowsNamingTheBox) {
    // The inner try checks the text and throws again, because EXPECT_THROW must still see the
    // exception.
    EXPECT_THROW(
        {
            try {
                MessageBox(HWND{}, "No further information is available.", "Windows Help", MB_OK);
            } catch (const win16::NoInput &e) {
                EXPECT_STREQ(e.what(), "modal loop of dialog \"Windows Help\" is waiting for "
                                       "input, but no input is left");
                throw;
            }
        },
        win16::NoInput);
    // The exception passes through the open box, whose window must be gone afterwards.
    EXPECT_TRUE(win16::TopLevelWindows().empty());
}

} // namespace
