// Loading the built qvmedia library into the stand-in, as the viewer does, and finding its
// exports by name.
#pragma once

#include <windows.h>

#include <helpext.h>
#include <string>

#include "test_support.h"

namespace mediatest {

inline std::string QvmediaPath() { return (qvtest::BinaryDir() / "libqvmedia.so").string(); }

// The library loaded for one test, freed (with its WEP) at the end.
class QvmediaLibrary {
public:
    QvmediaLibrary() : instance_(LoadLibrary(QvmediaPath().c_str())) {}
    ~QvmediaLibrary() {
        if (loaded())
            FreeLibrary(instance_);
    }
    QvmediaLibrary(const QvmediaLibrary &) = delete;
    QvmediaLibrary &operator=(const QvmediaLibrary &) = delete;

    bool loaded() const { return instance_ >= 32; }
    HINSTANCE instance() const { return instance_; }
    template <typename Fn> Fn Export(const char *name) const {
        return reinterpret_cast<Fn>(GetProcAddress(instance_, name));
    }
    LONG Notify(WORD message, LPARAM param1 = 0, LPARAM param2 = 0) const {
        auto handler = Export<LDLLHANDLERPROC>("LDLLHANDLER");
        return handler ? handler(message, param1, param2) : -1;
    }

private:
    HINSTANCE instance_;
};

} // namespace mediatest
