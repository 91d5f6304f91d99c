// QVMCI windows made directly, without the viewer, for what a topic cannot arrange: many
// windows, exact author data, windows destroyed one by one.
#pragma once

#include "media_topic_fixture.h"
#include "qvmedia_library.h"

#include <memory>

namespace mediatest {

// QVMCI windows made directly as children of a window of the test, with the creation data
// the viewer would give them.
class DirectMediaTest : public qvtest::PlatformTest {
protected:
    void TearDown() override {
        DestroyWindow(parent); // the media windows go before the library's code does
        qvmedia.reset();
        PlatformTest::TearDown();
    }
    void SetUp() override {
        PlatformTest::SetUp();
        qvmedia = std::make_unique<QvmediaLibrary>(); // after the reset, which forgets classes
        ASSERT_TRUE(qvmedia->loaded());
        parent = CreateWindow("STATIC", "topic", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300,
                              HWND{}, HMENU{}, HINSTANCE{}, nullptr);
        ASSERT_NE(parent, HWND{});
    }

    HWND Make(const char *authorData, const char *className = "QVMCI") {
        EWDATA data{3, 10, "MEDIA.HLP", authorData};
        return CreateWindow(className, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent,
                            HMENU{}, qvmedia->instance(), &data);
    }

    static QueriedSize Size(HWND window) {
        QueriedSize size;
        HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        SendMessage(window, EWM_QUERYSIZE, static_cast<WPARAM>(screen), reinterpret_cast<LPARAM>(&size));
        DeleteDC(screen);
        return size;
    }

    std::unique_ptr<QvmediaLibrary> qvmedia;
    HWND parent{};
};

using MediaTableTest = DirectMediaTest;

} // namespace mediatest
