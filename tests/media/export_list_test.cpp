// The built qvmedia shows exactly the names of its export list, and nothing else.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "test_support.h"

namespace {

using qvtest::DefinedDynamicSymbols;
using qvtest::ExportListNames;

TEST(QvmediaExports, DynamicSymbolsAreExactlyTheExportList) {
    std::set<std::string> listed = ExportListNames(QV_QVMEDIA_EXPORTS);
    const std::set<std::string> documented{"LDLLHANDLER", "FINITEMBEDDEDWINDOW", "WEP",
                                           "EXPORTBAG", "QVMCIPROC"};
    EXPECT_EQ(listed, documented);

    std::set<std::string> exported =
        DefinedDynamicSymbols((qvtest::BinaryDir() / "libqvmedia.so").string());
    EXPECT_EQ(exported, listed);
}

} // namespace
