// Loading the built qvnav library into the stand-in, as the viewer does, and finding its
// exports by name.
#pragma once

#include <windows.h>

#include <helpext.h>
#include <string>

#include "test_support.h"

namespace qvtest {

inline std::string QvnavPath() { return (BinaryDir() / "libqvnav.so").string(); }

// The library loaded for one test, freed (with its WEP) at the end unless freed before.
class QvnavLibrary {
public:
    QvnavLibrary() : instance_(LoadLibrary(QvnavPath().c_str())) {}
    ~QvnavLibrary() { Free(); }
    QvnavLibrary(const QvnavLibrary &) = delete;
    QvnavLibrary &operator=(const QvnavLibrary &) = delete;

    bool loaded() const { return instance_ >= 32; }
    HINSTANCE instance() const { return instance_; }
    void Free() {
        if (loaded())
            FreeLibrary(instance_);
        instance_ = (HINSTANCE)0;
    }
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

} // namespace qvtest
