// A help file whose first topic holds QVMCI windows of qvmedia, opened in the viewer
// stand-in, with a media file "film.avi" beside it; a second topic, "second", has none.
// The test runs in the help file's folder, so that the media file is found by its name.
#pragma once

#include "test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <viewer.h>
#include <vfw.h>
#include <win16/gdi_host.h>
#include <win16/host.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace mediatest {

// The two words an embedded window fills in for EWM_QUERYSIZE.
struct QueriedSize {
    int16_t width = 0;
    int16_t height = 0;
};

// One window reference of the first topic: the class as the topic names it, and the author
// data as it stands in the RTF.
struct MediaReference {
    std::string className;
    std::string authorData;
};

// What the MCI window made inside an embedded window was asked; nullptr if none was made.
inline const win16::MciWindowRecord *MciWindowOf(HWND embedded) {
    for (const auto &record : win16::MciWindows())
        if (record.parent == embedded)
            return &record;
    return nullptr;
}

class MediaTopicTest : public qvtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        viewer = std::make_unique<viewer::Viewer>(qvtest::BinaryDir());
        helpDir.Write("film.avi", "RIFF");
        helpDir.Write("my film.avi", "RIFF");
        previousDirectory = std::filesystem::current_path();
        std::filesystem::current_path(helpDir.path());
    }
    void TearDown() override {
        viewer.reset();
        std::filesystem::current_path(previousDirectory);
        PlatformTest::TearDown();
    }

    viewer::Instance *Open(const std::vector<std::string> &authorData) {
        std::vector<MediaReference> refs;
        for (const std::string &data : authorData)
            refs.push_back({"QVMCI", data});
        return OpenReferences(refs);
    }

    viewer::Instance *OpenReferences(const std::vector<MediaReference> &refs) {
        EXPECT_TRUE(win16::SetWindowsVersion("3.10"));
        std::string rtf = "{\\rtf1\\ansi\n#{\\footnote first}${\\footnote First} First.\\par\n";
        for (const MediaReference &ref : refs)
            rtf += "\\{ewl QVM2.DLL, " + ref.className + ", " + ref.authorData + "\\}\\par\n";
        rtf += "\\page\n#{\\footnote second}${\\footnote Second} Second.\\par\n\\page\n}\n";
        helpDir.Write("media.rtf", rtf);
        helpDir.Write("MEDIA.HPJ", "[OPTIONS]\nTITLE=Media\n[FILES]\nmedia.rtf\n");
        std::string error;
        instance = viewer->Open((helpDir / "MEDIA.HLP").string(), &error);
        EXPECT_NE(instance, nullptr) << error;
        if (instance)
            win16::UpdateScreen();
        return instance;
    }

    // The QVMCI windows of the topic shown, in the order of their references.
    std::vector<HWND> MediaWindows() const {
        std::vector<HWND> out;
        for (const auto &ew : instance->embeddedWindows())
            out.push_back(ew.hwnd);
        return out;
    }

    static const win16::MciWindowRecord *MciOf(HWND embedded) { return MciWindowOf(embedded); }

    void LeaveTopic() { ASSERT_TRUE(instance->RunMacro("JI(`', `second')")); }

    QueriedSize QuerySize(HWND window, HDC target) {
        QueriedSize size;
        win16::TaskScope scope(instance->task());
        EXPECT_EQ(SendMessage(window, EWM_QUERYSIZE, static_cast<WPARAM>(target),
                              reinterpret_cast<LPARAM>(&size)),
                  1);
        return size;
    }

    qvtest::TempDir helpDir;
    std::unique_ptr<viewer::Viewer> viewer;
    viewer::Instance *instance = nullptr;

private:
    std::filesystem::path previousDirectory;
};

} // namespace mediatest
