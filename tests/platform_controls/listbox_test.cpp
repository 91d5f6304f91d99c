// The list box as a dialog uses it: ordering, searching, errors, storage, selection and its
// notifications, scrolling, owner-drawn fixed rows.
#include "control_fixture.h"

#include "../../platform/controls/controls_internal.h"

#include <win16/gdi_host.h>

#include <string>
#include <vector>

namespace ctltest {
namespace {

using Strings = std::vector<std::string>;

// The tests and the parameterised suites below share this fixture, so list contents are set up one
// way. Make, Str, At, ListItems, CodesFrom and Log are used throughout without being declared
// here.
class ListBoxTest : public ControlTest {
protected:
    // A list in the dialogs' font: rows of 13 pixels.
    HWND MakeList(DWORD style, const Strings &items) {
        // The font goes on before the items are added, and it sets the 13-pixel rows that the
        // mouse tests use to work out their y coordinates. The id 103 is what
        // NotificationsCarryTheIdAndTheListInLParam expects to get back.
        HWND list = WithDialogFont(Make("LISTBOX", style, 103));
        // Items go in by LB_ADDSTRING, so with LBS_SORT the list chooses each position. A test
        // must then take its indexes from the sorted order, not from the order of this vector.
        for (const std::string &item : items)
            SendMessage(list, LB_ADDSTRING, 0, Str(item.c_str()));
        return list;
    }
};

TEST_F(ListBoxTest, SortedListOrdersWithoutRegardToCaseAndKeepsEqualItemsInAddedOrder) {
    HWND list = Make("LISTBOX", LBS_SORT, 103);
    std::vector<LRESULT> indexes;
    for (const char *s : {"delta", "Alpha", "charlie", "Bravo", "alpha", "ALPHA"})
        indexes.push_back(SendMessage(list, LB_ADDSTRING, 0, Str(s)));
    // The three spellings of alpha compare equal, so they stay in the order they were added.
    EXPECT_EQ(ListItems(list), (Strings{"Alpha", "alpha", "ALPHA", "Bravo", "charlie", "delta"}));
    // Each answer is the item's index at the time it was added, not its final one. "delta" gets 0,
    // "Alpha" goes before it at 0, "charlie" and then "Bravo" each land at 1, "alpha" goes after
    // "Alpha" at 1, and "ALPHA" after both at 2.
    EXPECT_EQ(indexes, (std::vector<LRESULT>{0, 0, 1, 1, 1, 2}));
}

// Accented letters of the ANSI character set sort beside their base letters, as lstrcmpi
// orders them: after the same text without the accent, before the next base letter.
TEST_F(ListBoxTest, SortedListPutsAccentedLettersBesideTheirBaseLetters) {
    // "\xC9" and "clair" are separate literals because a hex escape takes in as many hex digits as
    // follow, and the c would become part of it.
    HWND list = MakeList(LBS_SORT, {"Zebra", "\xC4pfel", "apfel", "Apfelbaum", "\xC4rger", "B\xE4r", "Apfel",
                                    "\xD6l", "Ol", "\xC9" "clair", "Eclair", "Ecke", "10", "9", "_x"});
    // The accent counts for less than the length of the text: \xC4pfel was added before both
    // spellings of apfel, yet sorts after them and still before the longer Apfelbaum. "10" comes
    // before "9" because items compare as text, not as numbers.
    EXPECT_EQ(ListItems(list), (Strings{"_x", "10", "9", "apfel", "Apfel", "\xC4pfel", "Apfelbaum", "\xC4rger",
                                        "B\xE4r", "Ecke", "Eclair", "\xC9" "clair", "Ol", "\xD6l", "Zebra"}));
}

// One search in the sorted list. The search begins at the item after start, and -1 makes it begin
// at item 0; expected is an index in the sorted order, or LB_ERR.
struct SortedFindCase {
    // This becomes part of the test's name, so it must be unique in the suite and hold only
    // characters Google Test accepts there, with no spaces.
    const char *name;
    UINT message;
    int start;
    const char *text;
    LRESULT expected;
};

class SortedListFindTest : public ListBoxTest, public ::testing::WithParamInterface<SortedFindCase> {};

// The sorted list is apfel, Apfel, Äpfel, Apfelbaum, Ärger, Öl, ol, Zebra.
TEST_P(SortedListFindTest, FindsInTheSortedOrder) {
    const SortedFindCase &c = GetParam();
    HWND list = MakeList(LBS_SORT, {"Zebra", "ol", "\xC4rger", "apfel", "\xD6l", "Apfelbaum", "\xC4pfel", "Apfel"});
    // The expected indexes of the cases rest on this order, so a wrong order stops the test here
    // instead of showing up as a confusing search result. "ol" is at 5 and its accented neighbour
    // at 6.
    ASSERT_EQ(ListItems(list), (Strings{"apfel", "Apfel", "\xC4pfel", "Apfelbaum", "\xC4rger", "ol", "\xD6l", "Zebra"}));
    EXPECT_EQ(SendMessage(list, c.message, static_cast<WPARAM>(c.start), Str(c.text)), c.expected);
}

// A search from 1 for "apfel" passes 2 to 7, wraps round and finds item 0; the accented item at 2
// does not count as equal. The prefix search from 4 for \xC4 goes through 5, 6, 7, 0 and 1 before
// it answers 2, so it also passes both plain spellings of apfel without a match.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortedListFindTest,
    ::testing::Values(
        SortedFindCase{"ExactAccentedSmallFindsTheCapital", LB_FINDSTRINGEXACT, -1, "\xE4pfel", 2},
        SortedFindCase{"ExactFirstOfTheEqualItems", LB_FINDSTRINGEXACT, -1, "APFEL", 0},
        SortedFindCase{"ExactNextEqualItemAfterTheStart", LB_FINDSTRINGEXACT, 0, "APFEL", 1},
        SortedFindCase{"ExactWrapsToTheFirstEqualItem", LB_FINDSTRINGEXACT, 1, "apfel", 0},
        SortedFindCase{"ExactAccentMatters", LB_FINDSTRINGEXACT, -1, "arger", LB_ERR},
        SortedFindCase{"ExactAccentedCapital", LB_FINDSTRINGEXACT, -1, "\xF6L", 6},
        SortedFindCase{"ExactAfterTheAccentedItems", LB_FINDSTRINGEXACT, -1, "zebra", 7},
        SortedFindCase{"ExactNotThere", LB_FINDSTRINGEXACT, -1, "\xC4", LB_ERR},
        SortedFindCase{"PrefixAccentedWithoutRegardToCase", LB_FINDSTRING, -1, "\xE4r", 4},
        SortedFindCase{"PrefixAccentedIsNotTheBaseLetter", LB_FINDSTRING, 4, "\xC4", 2}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ListBoxTest, UnsortedListKeepsTheOrderGivenAndInsertsAtMinusOneAtTheEnd) {
    HWND list = MakeList(0, {"zulu", "alpha", "mike"});
    // The answer is the index the new item got: with three items in the list, the end is 3.
    EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, static_cast<WPARAM>(-1), Str("bravo")), 3);
    // An insertion at 1 moves "alpha" and the items after it down by one.
    EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 1, Str("x-ray")), 1);
    EXPECT_EQ(ListItems(list), (Strings{"zulu", "x-ray", "alpha", "mike", "bravo"}));
    // Inserting never sorts, even in a sorted list.
    HWND sorted = MakeList(LBS_SORT, {"b", "d"});
    // "z" stays at 0 although it sorts after "b" and "d", so a list with LBS_SORT can be out of
    // order once LB_INSERTSTRING has been used on it.
    EXPECT_EQ(SendMessage(sorted, LB_INSERTSTRING, 0, Str("z")), 0);
    EXPECT_EQ(ListItems(sorted), (Strings{"z", "b", "d"}));
}

// One search in an unsorted list, with the same meaning of start and expected as in
// SortedFindCase.
struct FindCase {
    const char *name;
    UINT message;
    int start;
    const char *text;
    LRESULT expected;
};

class ListFindTest : public ListBoxTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(ListFindTest, FindsWithoutRegardToCaseFromAfterTheStartWrappingAround) {
    const FindCase &c = GetParam();
    // "Banana" and "banana split" share a prefix, and "apple" and "APPLE" differ only in case.
    // Exact and prefix searches, and searches from different starts, therefore give different
    // answers.
    HWND list = MakeList(0, {"apple", "Banana", "cherry", "banana split", "APPLE"});
    EXPECT_EQ(SendMessage(list, c.message, static_cast<WPARAM>(c.start), Str(c.text)), c.expected);
}

// The start item is looked at last: from 1, an exact search for "banana" tries 2, 3, 4 and 0, then
// finds item 1 itself. A prefix search from 3 tries 4 and 0 and then answers 1. A start of 40,
// beyond the five items, acts like -1 and finds item 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListFindTest,
    ::testing::Values(
        FindCase{"ExactWholeListFromMinusOne", LB_FINDSTRINGEXACT, -1, "BANANA", 1},
        FindCase{"ExactSkipsTheStartItem", LB_FINDSTRINGEXACT, 0, "apple", 4},
        FindCase{"ExactWrapsAround", LB_FINDSTRINGEXACT, 4, "Apple", 0},
        FindCase{"ExactFindsTheStartItemLast", LB_FINDSTRINGEXACT, 1, "banana", 1},
        FindCase{"ExactIsNoPrefixMatch", LB_FINDSTRINGEXACT, -1, "ban", LB_ERR},
        FindCase{"ExactNotFound", LB_FINDSTRINGEXACT, -1, "durian", LB_ERR},
        FindCase{"ExactStartOutsideListSearchesAll", LB_FINDSTRINGEXACT, 40, "apple", 0},
        FindCase{"PrefixAfterStart", LB_FINDSTRING, 1, "BAN", 3},
        FindCase{"PrefixWrapsAround", LB_FINDSTRING, 3, "ban", 1},
        FindCase{"PrefixWholeList", LB_FINDSTRING, -1, "ch", 2},
        FindCase{"PrefixLongerThanItems", LB_FINDSTRING, -1, "cherry pie", LB_ERR}),
    [](const auto &info) { return std::string(info.param.name); });

// One message with an index that a list of three items must refuse.
struct BadIndexCase {
    const char *name;
    UINT message;
    int index;
};

class ListBadIndexTest : public ListBoxTest, public ::testing::WithParamInterface<BadIndexCase> {};

TEST_P(ListBadIndexTest, AnswersLbErrAndChangesNothing) {
    const BadIndexCase &c = GetParam();
    HWND list = MakeList(0, {"one", "two", "three"});
    // The known text shows whether a refused LB_GETTEXT wrote to the buffer all the same.
    char buffer[64] = "untouched";
    RECT rc{};
    // A string suits LB_INSERTSTRING. The two messages that write through lParam get real storage
    // of the right type below, so an index accepted by mistake shows up as a failed check and not
    // as a stray write.
    LPARAM lParam = Str("new");
    if (c.message == LB_GETTEXT)
        lParam = reinterpret_cast<LPARAM>(buffer);
    if (c.message == LB_GETITEMRECT)
        lParam = reinterpret_cast<LPARAM>(&rc);
    EXPECT_EQ(SendMessage(list, c.message, static_cast<WPARAM>(c.index), lParam), LB_ERR);
    EXPECT_EQ(ListItems(list), (Strings{"one", "two", "three"}));
    EXPECT_STREQ(buffer, "untouched");
}

// Items have the indexes 0 to 2, so 3 is the first one refused. LB_INSERTSTRING also takes 3 and
// -1, both meaning the end, and is therefore tried with 4 and -5. For LB_DELETESTRING -1 has no
// such meaning and is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListBadIndexTest,
    ::testing::Values(BadIndexCase{"GetTextPastEnd", LB_GETTEXT, 3},
                      BadIndexCase{"GetTextNegative", LB_GETTEXT, -2},
                      BadIndexCase{"GetTextLen", LB_GETTEXTLEN, 7},
                      BadIndexCase{"DeletePastEnd", LB_DELETESTRING, 3},
                      BadIndexCase{"DeleteMinusOne", LB_DELETESTRING, -1},
                      BadIndexCase{"InsertPastEnd", LB_INSERTSTRING, 4},
                      BadIndexCase{"InsertNegative", LB_INSERTSTRING, -5},
                      BadIndexCase{"GetItemData", LB_GETITEMDATA, 3},
                      BadIndexCase{"SetItemData", LB_SETITEMDATA, 9},
                      BadIndexCase{"SetTopIndex", LB_SETTOPINDEX, 3},
                      BadIndexCase{"GetItemRect", LB_GETITEMRECT, 3},
                      BadIndexCase{"GetSel", LB_GETSEL, 3}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ListBoxTest, GetTextWithoutABufferAnswersLbErr) {
    HWND list = MakeList(0, {"one"});
    // Index 0 is valid here, so the missing buffer alone is the reason for LB_ERR.
    EXPECT_EQ(SendMessage(list, LB_GETTEXT, 0, 0), LB_ERR);
}

TEST_F(ListBoxTest, SelectionAnswersLbErrWhenNoneAndAfterABadIndex) {
    HWND list = MakeList(0, {"one", "two", "three"});
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    // A bad index does more than fail: it also drops the selection of item 2, as the next line
    // checks.
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 3, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    // An item is selected again so that the -1 below has something to clear.
    SendMessage(list, LB_SETCURSEL, 1, 0);
    // -1 clears the selection and answers LB_ERR, as in Windows.
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
}

TEST_F(ListBoxTest, DeleteAnswersTheCountLeftAndTheSelectionFollowsItsItem) {
    HWND list = MakeList(0, {"a", "b", "c", "d"});
    SendMessage(list, LB_SETCURSEL, 2, 0); // "c"
    // The selected "c" moves from 2 to 1 when "a" goes, and back to 2 when "new" is inserted in
    // front. The selection index has to be adjusted at both changes to stay on "c".
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 0, 0), 3);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    SendMessage(list, LB_INSERTSTRING, 0, Str("new"));
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(ListItems(list), (Strings{"new", "b", "c", "d"}));
    // Deleting the selected item leaves no selection; it does not pass to "d", which moves into
    // index 2.
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 2, 0), 3); // the selected one
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(ListBoxTest, TextLengthItemDataAndSelectString) {
    HWND list = MakeList(LBS_SORT, {"Topic\t12\t40", "Other"});
    // Sorting puts "Other" at 0 and the topic at 1. The length is 5 + 1 + 2 + 1 + 2 = 11: each tab
    // counts as one character and the terminating null is not counted.
    EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 1, 0), 11);
    char buffer[32];
    EXPECT_EQ(SendMessage(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(buffer)), 11);
    EXPECT_STREQ(buffer, "Topic\t12\t40");
    // The value needs more than 16 bits, so the check fails if only a word of it is kept.
    EXPECT_EQ(SendMessage(list, LB_SETITEMDATA, 0, 0x12345678), LB_OKAY);
    EXPECT_EQ(static_cast<DWORD>(SendMessage(list, LB_GETITEMDATA, 0, 0)), 0x12345678u);
    // LB_SELECTSTRING matches a prefix without regard to case and selects what it finds. When
    // nothing matches it leaves the old selection alone, unlike LB_SETCURSEL with a bad index.
    EXPECT_EQ(SendMessage(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), Str("top")), 1);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessage(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), Str("zzz")), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
}

// Each item of 1,000 characters costs 1,005 bytes of the list's 65,023 usable bytes.
class ListSpaceTest : public ListBoxTest, public ::testing::WithParamInterface<DWORD> {};

TEST_P(ListSpaceTest, AnswersLbErrSpaceWhenTheHeapIsFull) {
    DWORD style = GetParam();
    HWND list = Make("LISTBOX", style, 103);
    std::string big(1000, 'x');
    int accepted = 0;
    LRESULT r = 0;
    // Indexes are zero or more and both error answers are negative, so the loop ends at the first
    // refusal and r keeps the reason for it.
    while ((r = SendMessage(list, LB_ADDSTRING, 0, Str(big.c_str()))) >= 0)
        ++accepted;
    EXPECT_EQ(r, LB_ERRSPACE);
    // 64 items take 64 * 1,005 = 64,320 bytes. The 703 bytes left are too few for a 65th.
    EXPECT_EQ(accepted, 64);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 64);
    EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 0, Str(big.c_str())), LB_ERRSPACE);
    // There were two refusals, the add that ended the loop and the insertion, so a list with
    // LBS_NOTIFY has sent LBN_ERRSPACE twice. Without the style the expected list stays empty.
    std::vector<WORD> expected;
    if (style & LBS_NOTIFY)
        expected = {static_cast<WORD>(LBN_ERRSPACE), static_cast<WORD>(LBN_ERRSPACE)};
    EXPECT_EQ(CodesFrom(list), expected);
    // What is left still takes a short item; deleting one makes room for a big one again.
    EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, Str(std::string(600, 'y').c_str())), 64);
    // Deleting an item gives back its 1,005 bytes, which is enough for the next big one whatever
    // the short item took.
    SendMessage(list, LB_DELETESTRING, 0, 0);
    EXPECT_GE(SendMessage(list, LB_ADDSTRING, 0, Str(big.c_str())), 0);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    // Index 0 shows that the list was emptied before this item went in.
    EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, Str(big.c_str())), 0);
}

INSTANTIATE_TEST_SUITE_P(NotifyOrNot, ListSpaceTest, ::testing::Values(DWORD{0}, DWORD{LBS_NOTIFY}));

// Notifications come only with LBS_NOTIFY; LB_SETCURSEL sends none.
class ListNotifyTest : public ListBoxTest, public ::testing::WithParamInterface<DWORD> {};

// The same input runs with and without LBS_NOTIFY. The selection must move the same way in both,
// and only the notifications may differ.
TEST_P(ListNotifyTest, UserSelectionNotifiesOnlyWithLbsNotify) {
    bool notify = GetParam() & LBS_NOTIFY;
    HWND list = MakeList(GetParam(), {"a", "b", "c", "d"});
    SendMessage(list, LB_SETCURSEL, 1, 0);
    EXPECT_TRUE(CodesFrom(list).empty());

    // y is 2 * 13 + 4 = 30, which is inside the third row, from 26 to 38.
    SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, At(20, 2 * 13 + 4)); // row 2
    SendMessage(list, WM_LBUTTONUP, 0, At(20, 2 * 13 + 4));
    SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, At(20, 2 * 13 + 4)); // same row: no change
    SendMessage(list, WM_LBUTTONUP, 0, At(20, 2 * 13 + 4));
    SendMessage(list, WM_LBUTTONDBLCLK, MK_LBUTTON, At(20, 2 * 13 + 4));
    // The key moves the selection from 2 to 3, which accounts for the second LBN_SELCHANGE
    // expected below.
    SendMessage(list, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 3);

    // Focus codes are left out because they come with either style and would otherwise break the
    // comparison for both.
    std::vector<WORD> codes;
    for (WORD c : CodesFrom(list))
        if (c != LBN_SETFOCUS && c != LBN_KILLFOCUS)
            codes.push_back(c);
    if (notify)
        EXPECT_EQ(codes, (std::vector<WORD>{LBN_SELCHANGE, LBN_DBLCLK, LBN_SELCHANGE}));
    else
        EXPECT_TRUE(codes.empty());
}

// The focus notifications come with or without LBS_NOTIFY, as Windows 3.1 sends them.
TEST_P(ListNotifyTest, FocusComingAndGoingNotifiesEitherWay) {
    HWND list = MakeList(GetParam(), {"a", "b"});
    // A second control takes the focus first, so that giving it to the list is a real change. The
    // log is cleared after that, which drops anything sent during the setup.
    HWND other = Make("BUTTON", BS_PUSHBUTTON, 104);
    SetFocus(other);
    Log().notices.clear();
    SetFocus(list);
    SetFocus(other);
    SetFocus(other); // no change: nothing more
    EXPECT_EQ(CodesFrom(list), (std::vector<WORD>{LBN_SETFOCUS, LBN_KILLFOCUS}));
}

INSTANTIATE_TEST_SUITE_P(NotifyOrNot, ListNotifyTest, ::testing::Values(DWORD{0}, DWORD{LBS_NOTIFY}));

TEST_F(ListBoxTest, NotificationsCarryTheIdAndTheListInLParam) {
    HWND list = MakeList(LBS_NOTIFY, {"a", "b"});
    SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 13 + 2));
    SendMessage(list, WM_LBUTTONUP, 0, At(5, 13 + 2)); // the selection settles at the release
    // Calling back() on an empty vector is undefined, so the test has to stop here if nothing was
    // sent.
    ASSERT_FALSE(Log().notices.empty());
    // Only the last notice is compared, since a click may bring a focus notice ahead of the
    // selection change.
    EXPECT_EQ(Log().notices.back(), (Notice{103, list, LBN_SELCHANGE}));
}

TEST_F(ListBoxTest, ClickBelowTheLastRowSelectsNothing) {
    HWND list = MakeList(LBS_NOTIFY, {"a", "b"});
    // y is 3 * 13 + 2 = 41, while the two rows end at 26. The click must not be moved to the
    // nearest row, and the double click must not send LBN_DBLCLK.
    SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 3 * 13 + 2));
    SendMessage(list, WM_LBUTTONDBLCLK, MK_LBUTTON, At(5, 3 * 13 + 2));
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    for (WORD c : CodesFrom(list))
        EXPECT_TRUE(c == LBN_SETFOCUS || c == LBN_KILLFOCUS) << c;
}

TEST_F(ListBoxTest, KeysMoveTheSelectionWithinTheList) {
    HWND list = MakeList(0, {"a", "b", "c", "d", "e", "f", "g"});
    struct Step {
        WPARAM key;
        LRESULT selection;
    };
    // The steps run on one list, so each starts from the selection the one before it left. With
    // nothing selected VK_DOWN picks item 0; VK_UP at 0 and VK_DOWN at 6 stay where they are and
    // do not wrap.
    for (Step s : {Step{VK_DOWN, 0}, Step{VK_UP, 0}, Step{VK_END, 6}, Step{VK_DOWN, 6},
                   Step{VK_UP, 5}, Step{VK_HOME, 0}}) {
        SendMessage(list, WM_KEYDOWN, s.key, 0);
        EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), s.selection) << "key " << s.key;
    }
}

// The list is 65 pixels high: five rows of 13.
TEST_F(ListBoxTest, SelectionStaysInViewAndClicksCountScrolledRows) {
    Strings items;
    for (int i = 0; i < 12; ++i)
        items.push_back("item " + std::to_string(i + 10));
    HWND list = MakeList(0, items);
    SendMessage(list, LB_SETCURSEL, 8, 0);
    // Scrolling goes just far enough to put row 8 at the bottom: 8 - 5 + 1 = 4.
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 4);
    SendMessage(list, LB_SETCURSEL, 11, 0); // the last row first ...
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 7);
    SendMessage(list, LB_SETCURSEL, 2, 0); // ... then an earlier one scrolls back up to it
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 2);
    // Rows 2 to 6 are in view, so row 9 becomes the bottom one with 9 - 5 + 1 = 5 at the top.
    SendMessage(list, LB_SETCURSEL, 9, 0); // on the last page: shown at the bottom
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 5);

    // The top index stops where the last page is full.
    EXPECT_EQ(SendMessage(list, LB_SETTOPINDEX, 10, 0), LB_OKAY);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 7);
    SendMessage(list, LB_SETTOPINDEX, 3, 0);
    // y 19 falls in visible row 1, and the top index 3 is added to it, which gives item 4.
    SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 13 + 6)); // second visible row
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 4);
    RECT rc{};
    // Rectangles are relative to the scrolled view: item 5 starts at (5 - 3) * 13 = 26. Item 1
    // lies above the view and gets the negative top (1 - 3) * 13 = -26, not an error.
    SendMessage(list, LB_GETITEMRECT, 5, reinterpret_cast<LPARAM>(&rc));
    EXPECT_EQ(rc.top, 26);
    EXPECT_EQ(rc.bottom, 39);
    SendMessage(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rc));
    EXPECT_EQ(rc.top, -26);
}

// One LB_SETTABSTOPS message, with its answer and the stops that must be in force after it.
struct TabStopCase {
    const char *name;
    DWORD style;
    WPARAM count;
    bool withArray;
    LRESULT answer;
    std::vector<int> kept; // the stops the list holds afterwards
};

class ListTabStopTest : public ListBoxTest, public ::testing::WithParamInterface<TabStopCase> {};

// The list holds the stops {10, 20} when the message comes (set while it was allowed).
TEST_P(ListTabStopTest, SetTabStopsAnswersAndKeeps) {
    const TabStopCase &c = GetParam();
    HWND list = MakeList(c.style, {"Title\tctx"});
    int before[2] = {10, 20};
    // A list without LBS_USETABSTOPS refuses stops, so the setup is skipped for it and it starts
    // with none.
    if (c.style & LBS_USETABSTOPS) {
        ASSERT_EQ(SendMessage(list, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(before)), TRUE);
    }
    int stops[2] = {1000, 1500};
    EXPECT_EQ(SendMessage(list, LB_SETTABSTOPS, c.count, c.withArray ? reinterpret_cast<LPARAM>(stops) : 0), c.answer);
    // The stops are read through the control's internal interface, because the list box messages
    // include none that returns them.
    EXPECT_EQ(win16::internal::ListTabStops(list), c.kept);
}

// A count of 0 needs no array and empties the stops. A count of 2 without an array is refused and
// must leave {10, 20} as they were, so the arguments have to be checked before the old stops are
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListTabStopTest,
    ::testing::Values(
        TabStopCase{"TwoStops", LBS_USETABSTOPS, 2, true, TRUE, {1000, 1500}},
        TabStopCase{"NoStopsMeansTheDefault", LBS_USETABSTOPS, 0, false, TRUE, {}},
        TabStopCase{"NoArrayIsRefusedAndKeepsTheOld", LBS_USETABSTOPS, 2, false, FALSE, {10, 20}},
        TabStopCase{"WithoutUseTabStopsIsRefused", 0, 2, true, FALSE, {}},
        TabStopCase{"WithoutUseTabStopsEvenTheDefault", LBS_SORT, 0, false, FALSE, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// The rows are a line of the list's font high: 13 pixels in MS Sans Serif 8, 16 in the system
// font (whose text a 13-pixel row would cut), measured again when the font changes; an owner
// of an owner-drawn list is offered that height in WM_MEASUREITEM; a combo box's list the same.
TEST_F(ListBoxTest, RowsAreALineOfTheFontHigh) {
    // The dialog font is set after creation, so a case with it covers the change of font as well.
    // An owner-drawn list is measured when it is made, still in the system font, and therefore
    // keeps 16.
    struct Case {
        const char *name;
        const char *cls;
        DWORD style;
        bool dialogFont;     // given the dialogs' font after it was made
        int rowHeight;       // LB_GETITEMHEIGHT / CB_GETITEMHEIGHT
        UINT measureOffered; // the itemHeight WM_MEASUREITEM offered (0: none sent)
    } cases[] = {
        {"the system font", "LISTBOX", 0, false, 16, 0},
        {"MS Sans Serif 8", "LISTBOX", 0, true, 13, 0},
        {"owner-drawn, offered a line of the system font", "LISTBOX", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, false, 16,
         16},
        {"owner-drawn keeps its measured rows under another font", "LISTBOX", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
         true, 16, 16},
        {"a combo box in the system font", "COMBOBOX", CBS_DROPDOWNLIST, false, 16, 0},
        {"a combo box in MS Sans Serif 8", "COMBOBOX", CBS_DROPDOWNLIST, true, 13, 0},
        {"an owner-drawn combo box", "COMBOBOX", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, false, 16, 16},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The log lasts for the whole test, so the count has to start again for each case.
        Log().measureCalls = 0;
        HWND list = Make(c.cls, c.style, 101, "", 120, 120);
        if (c.dialogFont)
            WithDialogFont(list);
        // The two classes use different messages for the same question.
        bool combo = std::string(c.cls) == "COMBOBOX";
        EXPECT_EQ(SendMessage(list, combo ? CB_GETITEMHEIGHT : LB_GETITEMHEIGHT, 0, 0), c.rowHeight);
        EXPECT_EQ(Log().measureCalls, c.measureOffered ? 1 : 0);
        if (c.measureOffered) {
            EXPECT_EQ(Log().measureOffered, c.measureOffered);
        }
        DestroyWindow(list);
    }
}

TEST_F(ListBoxTest, ASystemFontListShowsWholeLinesOfText) {
    // The border moves the client area inwards from the window's corner, which is why the scan
    // below begins at the client origin converted to screen coordinates.
    HWND list = Make("LISTBOX", WS_BORDER, 101, "", 120, 100);
    for (const char *s : {"Paper jam", "Toner"})
        SendMessage(list, LB_ADDSTRING, 0, Str(s));
    SendMessage(list, LB_SETCURSEL, 1, 0);
    // The screen raster is read directly, so the drawing has to reach it first.
    win16::UpdateScreen();
    // The selected second row is a band of the highlight colour 16 pixels high, from y 16.
    POINT o{0, 0};
    ClientToScreen(list, &o);
    std::vector<int> highlighted;
    for (int y = 0; y < 40; ++y)
        if (win16::ScreenRaster().At(o.x + 1, o.y + y) == 0x000080)
            highlighted.push_back(y);
    // front() and back() need at least one element, so the test stops here if no line was
    // highlighted.
    ASSERT_FALSE(highlighted.empty());
    EXPECT_EQ(highlighted.front(), 16);
    EXPECT_EQ(highlighted.back(), 31);
    EXPECT_EQ(int(highlighted.size()), 16);
}

TEST_F(ListBoxTest, OwnerDrawnFixedListWithStringsKeepsThemAndItsRowHeight) {
    HWND list = Make("LISTBOX", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY, 101, "", 200, 100);
    // WM_MEASUREITEM has already come once by the time the list is made, before it holds an item.
    EXPECT_EQ(Log().measureCalls, 1);
    // The height travels in the low word of lParam.
    EXPECT_EQ(SendMessage(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(20, 0)), LB_OKAY);
    EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 0, 0), 20);
    for (int i = 0; i < 8; ++i)
        SendMessage(list, LB_ADDSTRING, 0, Str(" "));
    EXPECT_EQ(ListItems(list), Strings(8, " "));
    RECT rc{};
    SendMessage(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rc));
    EXPECT_EQ(rc.top, 40);
    EXPECT_EQ(rc.bottom, 60);
    // Five rows of 20 pixels are visible: selecting row 7 scrolls by three.
    SendMessage(list, LB_SETCURSEL, 7, 0);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 3);
    // y 45 is in visible row 45 / 20 = 2, and with the top index at 3 that is item 5.
    SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 45)); // third visible row
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 5);
    // Heights of 0 and 256 are both refused, and the last check shows that the rows keep their 20
    // pixels.
    EXPECT_EQ(SendMessage(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(0, 0)), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(256, 0)), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 0, 0), 20);
}

TEST_F(ListBoxTest, OwnerMeasuresTheRowsOfAFixedOwnerDrawnList) {
    // The height must be set before Make, because the owner is asked during creation. 18 differs
    // from the offered 16, so the result can only come from the owner's answer.
    Log().measureHeight = 18;
    HWND list = Make("LISTBOX", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 101);
    EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 0, 0), 18);
}

TEST_F(ListBoxTest, OwnerDrawnListWithoutStringsKeepsTheValueAsItemData) {
    HWND list = Make("LISTBOX", LBS_OWNERDRAWFIXED | LBS_SORT, 101);
    EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, 0x00C0FFEE), 0);
    // 0x42 is less than the first value and still goes to index 1, although the list has LBS_SORT.
    EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, 0x00000042), 1); // no strings: no sorting
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 1, 0), 0x42);
    // Without strings the search compares the value passed in lParam with the stored ones and does
    // not read it as a pointer to text.
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1), 0x00C0FFEE), 0);
    DWORD data = 0;
    // LB_GETTEXT copies the 32-bit value itself into the buffer and answers its size, 4, so a
    // caller must provide room for a DWORD.
    EXPECT_EQ(SendMessage(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(&data)), 4);
    EXPECT_EQ(data, 0x00C0FFEEu);
}

TEST_F(ListBoxTest, OwnerDrawnListDrawsTheRowsWhoseSelectionChangesAtOnce) {
    HWND list = Make("LISTBOX", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 101, "", 200, 100);
    SendMessage(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(20, 0));
    for (const char *s : {"a", "b", "c"})
        SendMessage(list, LB_ADDSTRING, 0, Str(s));
    SendMessage(list, LB_SETCURSEL, 0, 0);
    // The draws from adding the items and from the first selection are dropped, which leaves those
    // of the next change alone.
    Log().draws.clear();
    SendMessage(list, LB_SETCURSEL, 2, 0);
    // No UpdateWindow comes in between, so both draws happened inside LB_SETCURSEL. The row that
    // loses the selection is drawn first, without ODS_SELECTED, and then the row that gains it.
    ASSERT_EQ(Log().draws.size(), 2u);
    EXPECT_EQ(Log().draws[0].itemID, 0u);
    EXPECT_EQ(Log().draws[0].action, static_cast<UINT>(ODA_SELECT));
    EXPECT_EQ(Log().draws[0].state & ODS_SELECTED, 0u);
    EXPECT_EQ(Log().draws[1].itemID, 2u);
    EXPECT_NE(Log().draws[1].state & ODS_SELECTED, 0u);
    EXPECT_EQ(Log().draws[1].rect.top, 40);
    EXPECT_EQ(Log().draws[1].rect.bottom, 60);
}

TEST_F(ListBoxTest, EmptyOwnerDrawnListDrawsItsFocusForNoRow) {
    HWND list = Make("LISTBOX", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 101, "", 200, 60);
    SetFocus(list);
    ASSERT_EQ(Log().draws.size(), 1u);
    // With no items there is no row to name, so the item id is -1 as a 16-bit value. An owner's
    // drawing code must expect it and not use it as an index.
    EXPECT_EQ(Log().draws[0].itemID, 0xFFFFu);
    EXPECT_EQ(Log().draws[0].action, static_cast<UINT>(ODA_FOCUS));
    EXPECT_NE(Log().draws[0].state & ODS_FOCUS, 0u);
}

TEST_F(ListBoxTest, PaintingAnOwnerDrawnListDrawsEachVisibleRow) {
    HWND list = Make("LISTBOX", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 101, "", 200, 60);
    // The given 60 pixels hold three rows of 20, so with the top index at 1 the visible rows are
    // 1, 2 and 3.
    SendMessage(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(20, 0));
    for (const char *s : {"a", "b", "c", "d", "e"})
        SendMessage(list, LB_ADDSTRING, 0, Str(s));
    SendMessage(list, LB_SETTOPINDEX, 1, 0);
    SendMessage(list, LB_SETITEMDATA, 2, 77);
    // Painting still pending from the setup is done before the log is cleared, so the records that
    // follow come from the invalidation below.
    UpdateWindow(parent);
    Log().draws.clear();
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
    std::vector<UINT> rows;
    for (const DrawRecord &d : Log().draws) {
        EXPECT_EQ(d.action, static_cast<UINT>(ODA_DRAWENTIRE));
        rows.push_back(d.itemID);
        // The item data set on row 2 must reach the owner with the draw request.
        if (d.itemID == 2) {
            EXPECT_EQ(d.data, 77u);
        }
    }
    EXPECT_EQ(rows, (std::vector<UINT>{1, 2, 3}));
}

// A list box shows whole rows: without LBS_NOINTEGRALHEIGHT its height is the given one less
// what would be left below the last whole row, at creation, after a sizing and after a new
// row height (fitted to the given height again, not to the shrunk one).
TEST_F(ListBoxTest, ShowsWholeRowsUnlessMadeWithNoIntegralHeight) {
    // The height is rounded down to whole rows: 100 gives 7 * 13 = 91 and 140 gives 10 * 13 = 130.
    // A height of 10 is less than one row and stays, since rounding would leave nothing. For the
    // rows of 20, the list is first fitted to its 16-pixel rows at 96; fitting 96 again would give
    // 80, so the expected 100 shows that the given height is remembered.
    struct Case {
        const char *name;
        DWORD style;
        int given;      // the height it is made with (no border: the client height)
        int rowHeight;  // set with LB_SETITEMHEIGHT after creation (0: the default 13)
        int sizedTo;    // then sized to this height (0: not)
        int expected;   // its height in the end
    } cases[] = {
        {"seven rows and 9 pixels", 0, 100, 0, 0, 91},
        {"exactly five rows", 0, 65, 0, 0, 65},
        {"with LBS_NOINTEGRALHEIGHT", LBS_NOINTEGRALHEIGHT, 100, 0, 0, 100},
        {"less than one row", 0, 10, 0, 0, 10},
        {"rows of 20 fit the given 100", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 100, 20, 0, 100},
        {"rows of 30 fit the given 100", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 100, 30, 0, 90},
        {"sized to 140", 0, 100, 0, 140, 130},
        {"sized with LBS_NOINTEGRALHEIGHT", LBS_NOINTEGRALHEIGHT, 100, 0, 140, 140},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HWND list = WithDialogFont(Make("LISTBOX", c.style, 101, "", 120, c.given));
        // The row height is set before the sizing, so each step works on the result of the one
        // before.
        if (c.rowHeight)
            SendMessage(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(c.rowHeight, 0));
        if (c.sizedTo)
            MoveWindow(list, 10, 10, 120, c.sizedTo, TRUE);
        RECT rc;
        // The rectangle is in screen coordinates, so the checks use differences. The width must
        // come through unchanged, as only the height is fitted.
        GetWindowRect(list, &rc);
        EXPECT_EQ(rc.bottom - rc.top, c.expected);
        EXPECT_EQ(rc.right - rc.left, 120);
        // These lists have no border, so the client origin is also the window's top corner. It is
        // compared with the point 10, 10 of the parent: the height lost must come off the bottom.
        POINT top{0, 0};
        ClientToScreen(list, &top);
        POINT parentTop{10, 10};
        ClientToScreen(GetParent(list), &parentTop);
        EXPECT_EQ(top.y, parentTop.y) << "its top stays";
        DestroyWindow(list);
    }
}

} // namespace
} // namespace ctltest
