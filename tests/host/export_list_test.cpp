// The built library shows exactly the names of its export list, and nothing else.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "test_support.h"

namespace {

using qvtest::DefinedDynamicSymbols;
using qvtest::ExportListNames;

TEST(QvnavExports, DynamicSymbolsAreExactlyTheExportList) {
    std::set<std::string> listed = ExportListNames(QV_QVNAV_EXPORTS);
    // The names are written out by hand as well as read from the list. If a name vanished from the
    // library and the list together, the comparison of exports with the list would still pass;
    // this set makes that change fail.
    const std::set<std::string> documented{
        "LDLLHANDLER", "FINITEMBEDDEDWINDOW", "WEP", "EXPORTBAG", "INITW95EM", "ISW95",
        "QVRESTORESIZE", "KLINK", "ALINK", "QVTOPICS", "QVFULLTEXTSEARCH", "EXECFILE",
        "SHORTCUT", "W95STAT", "BUTTONPROC", "CONTENTSDLGPROC", "FULLTEXTDLGPROC",
        "TOPICSFOUNDDLGPROC", "BROWSEFNDDLGPROC", "POSDLGPROC"};
    EXPECT_EQ(listed, documented);

    std::set<std::string> exported =
        DefinedDynamicSymbols((qvtest::BinaryDir() / "libqvnav.so").string());
    EXPECT_EQ(exported, listed);
}

} // namespace
