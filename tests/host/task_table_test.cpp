// Several viewers sharing the library: each registering task sends its macros through its
// own entry point, and a task without an entry of its own uses the first.
#include <gtest/gtest.h>
#include <win16/host.h>

#include <helpext.h>
#include <string>
#include <vector>

#include "qvnav_library.h"
#include "test_support.h"

namespace {

struct ApiCall {
    int viewer; // which viewer's entry point was called
    std::string file;
    WORD command;
    std::string macro;
};
std::vector<ApiCall> apiCalls;

template <int N> LONG RecordingApi(LPCSTR file, WORD command, LPARAM data) {
    apiCalls.push_back({N, file ? file : "", command, reinterpret_cast<const char *>(data)});
    return 1;
}

// The table of entry points one viewer hands over: only HE_API is filled in.
template <int N> struct ViewerTable {
    HELPCALLBACK entries[HE_CALLBACK_COUNT] = {};
    ViewerTable() { entries[HE_API] = reinterpret_cast<HELPCALLBACK>(&RecordingApi<N>); }
    LPARAM param() { return reinterpret_cast<LPARAM>(entries); }
};

typedef WORD (*KlinkRoutine)(LPCSTR, WORD, LPCSTR, LPCSTR);
typedef WORD (*QvtopicsRoutine)(WORD);

class TaskTableTest : public qvtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        apiCalls.clear();
        // On Windows 95 KLINK sends one macro straight away, which shows the entry used.
        win16::SetWindowsVersion("3.95");
        qvnav = std::make_unique<qvtest::QvnavLibrary>();
        ASSERT_TRUE(qvnav->loaded());
        klink = qvnav->Export<KlinkRoutine>("KLINK");
        ASSERT_NE(klink, nullptr);
    }
    void TearDown() override {
        qvnav.reset();
        PlatformTest::TearDown();
    }

    void Register(HTASK task, LPARAM table) {
        win16::TaskScope scope(task);
        EXPECT_EQ(qvnav->Notify(DW_WHATMSG), 0x17);
        EXPECT_EQ(qvnav->Notify(DW_CALLBACKS, table), 1);
    }
    // The viewer whose entry point a macro of this task reaches (-1: none was called).
    int ViewerReached(HTASK task) {
        apiCalls.clear();
        win16::TaskScope scope(task);
        EXPECT_EQ(klink("k", 1, "t", "w"), 0);
        if (apiCalls.size() != 1)
            return -1;
        EXPECT_EQ(apiCalls[0].command, HELP_COMMAND);
        EXPECT_EQ(apiCalls[0].macro, "KL(\"k\",1,\"t\",\"w\")");
        return apiCalls[0].viewer;
    }

    std::unique_ptr<qvtest::QvnavLibrary> qvnav;
    KlinkRoutine klink = nullptr;
};

TEST_F(TaskTableTest, EachTaskFindsItsOwnEntryAndAStrangerTheFirst) {
    ViewerTable<1> first;
    ViewerTable<2> second;
    HTASK a = win16::CreateTask("WINHELP"), b = win16::CreateTask("WINHELP"),
          stranger = win16::CreateTask("OTHER");
    Register(a, first.param());
    Register(b, second.param());
    EXPECT_EQ(ViewerReached(b), 2);
    EXPECT_EQ(ViewerReached(a), 1);
    EXPECT_EQ(ViewerReached(stranger), 1);
}

TEST_F(TaskTableTest, ATaskRegisteringTwiceKeepsUsingItsFirstEntry) {
    ViewerTable<1> first;
    ViewerTable<2> again;
    ViewerTable<3> other;
    HTASK a = win16::CreateTask("WINHELP"), b = win16::CreateTask("WINHELP");
    Register(a, first.param());
    Register(a, again.param());
    Register(b, other.param());
    EXPECT_EQ(ViewerReached(a), 1);
    // The second entry of a is still an entry: b's lies after it.
    EXPECT_EQ(ViewerReached(b), 3);
}

TEST_F(TaskTableTest, TheHundredAndFirstRegistrationIsNotKeptAndItsTaskUsesTheFirst) {
    ViewerTable<1> firstTable;
    ViewerTable<2> laterTables;
    ViewerTable<3> overflowTable;
    std::vector<HTASK> tasks;
    for (int i = 0; i < 100; ++i) {
        tasks.push_back(win16::CreateTask("WINHELP"));
        Register(tasks.back(), i == 0 ? firstTable.param() : laterTables.param());
    }
    HTASK overflow = win16::CreateTask("WINHELP");
    Register(overflow, overflowTable.param());
    EXPECT_EQ(ViewerReached(overflow), 1);
    EXPECT_EQ(ViewerReached(tasks[99]), 2);
    EXPECT_EQ(ViewerReached(tasks[0]), 1);
}

TEST_F(TaskTableTest, WithoutAnyRegisteredTaskNothingIsSent) {
    HTASK a = win16::CreateTask("WINHELP");
    EXPECT_EQ(ViewerReached(a), -1);
    auto qvtopics = qvnav->Export<QvtopicsRoutine>("QVTOPICS");
    ASSERT_NE(qvtopics, nullptr);
    {
        win16::TaskScope scope(a);
        EXPECT_EQ(qvtopics(0), 0);
    }
    EXPECT_TRUE(apiCalls.empty());
    // A missing table registers nothing either.
    Register(a, 0);
    EXPECT_EQ(ViewerReached(a), -1);
    // The first real registration then serves.
    ViewerTable<1> table;
    Register(a, table.param());
    EXPECT_EQ(ViewerReached(a), 1);
}

} // namespace
