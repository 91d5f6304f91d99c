// The contents reader on its own: a contents file written beside a help file path, read
// into the test task's contents (WorkingContents()) and into list 101 of a small window that
// stands for the dialog.
#pragma once

#include "contents/contents_file.h"
#include "host/globals.h"
#include "host/task_table.h"
#include "test_support.h"

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace contentstest {

class ReaderTest : public qvtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "ReaderDialog";
        RegisterClass(&wc);
        dialog = CreateWindow("ReaderDialog", "Contents", WS_POPUP, 0, 0, 300, 300, HWND{}, HMENU{},
                              HINSTANCE{}, nullptr);
        list = CreateWindow("LISTBOX", "", WS_CHILD | LBS_HASSTRINGS, 0, 0, 200, 200, dialog,
                            (HMENU)IDC_CONTENTS_LIST, HINSTANCE{}, nullptr);
    }
    void TearDown() override {
        ReleaseTaskRecords(); // the tables go with the test task's record
        DestroyWindow(dialog);
        PlatformTest::TearDown();
    }

    // Writes HELP.cnt with these bytes and reads it as the Contents dialog's first opening does.
    void Read(const std::string &bytes, WORD keepBaseWindow = 0) {
        dir.Write("HELP.cnt", bytes);
        ReadAgain(keepBaseWindow);
    }
    void ReadAgain(WORD keepBaseWindow = 0) {
        CopyText(HelpContext().qchPath, kHelpPathSize, (dir / "HELP.HLP").c_str());
        CurrentTaskRecord().KeepBaseWindow = keepBaseWindow;
        PrepareContents();
        ReadContentsFile(dialog);
    }

    std::vector<std::string> StoredLines() const {
        std::vector<std::string> out;
        for (WORD e = 0; e < WorkingContents().EntryCount; ++e)
            out.push_back(WorkingContents().EntryText[e]);
        return out;
    }
    std::vector<int> Levels() const {
        std::vector<int> out;
        for (WORD e = 0; e < WorkingContents().EntryCount + 2; ++e)
            out.push_back(WorkingContents().EntryLevel[e]);
        return out;
    }
    std::vector<int> RowEntries() const {
        std::vector<int> out;
        const ContentsState &w = WorkingContents();
        for (WORD r = 0; r < w.RowCount; ++r) {
            EXPECT_EQ(w.RowText[r], w.EntryText[w.RowEntry[r]]);
            out.push_back(w.RowEntry[r]);
        }
        return out;
    }
    int ListCount() const { return (int)SendMessage(list, LB_GETCOUNT, 0, 0); }
    std::string Caption() const {
        char text[100] = "";
        GetWindowText(dialog, text, sizeof text);
        return text;
    }

    qvtest::TempDir dir;
    HWND dialog{}, list{};
};

} // namespace contentstest
