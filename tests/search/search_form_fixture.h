// A test that runs full-text searches on qvfind's search form (the controls of the Full Text
// Search dialog in a window of their own) over an index file it writes, and reads the found
// list back as a person sees it.
#pragma once

#include "index_fixture.h"
#include "search/full_text.h"
#include "search/full_text_values.h"
#include "search_form.h"

#include <win16/automation.h>
#include <win16/host.h>

#include <memory>

namespace searchtest {

class SearchFormTest : public qvtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        task = win16::CreateTask("WINHELP");
        scope = std::make_unique<win16::TaskScope>(task);
        form = qvfind::CreateSearchForm();
        HelpContext() = {};
        HelpContext().hwndContext = form;
        ResetFullTextValues();
    }
    void TearDown() override {
        FreePreviouslyFound();
        scope.reset();
        PlatformTest::TearDown();
    }

    // The searches read these bytes as the index file of the current help file.
    void UseIndex(const std::string &bytes, const std::string &base = "APP") {
        std::string help = WriteIndex(dir, bytes, base);
        CopyText(HelpContext().qchPath, sizeof HelpContext().qchPath, help.c_str());
    }

    // Runs the query; answers the found list, checking that the count agrees with it.
    std::vector<std::string> Find(const qvfind::FormQuery &query) {
        qvfind::SetFormQuery(form, query);
        WORD count = FindFullText(form);
        std::vector<std::string> items = win16::automation::Control(form, IDC_FULLTEXT_LIST).items;
        EXPECT_EQ(count, items.size());
        return items;
    }

    qvtest::TempDir dir;
    HTASK task{};
    std::unique_ptr<win16::TaskScope> scope;
    HWND form{};
};

} // namespace searchtest
