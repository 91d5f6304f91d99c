#include "file_mapping.h"

#include <win16/host.h>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace win16::internal {

namespace {

// The mappings the fault guard knows: the addresses they cover, and whether a fault put
// zero pages in them. Read by the signal handler, so plain atomics, no locks.
struct Guarded {
    std::atomic<uintptr_t> begin{0};
    std::atomic<uintptr_t> end{0};
    std::atomic<bool> cut{false};
};
constexpr int GuardSlots = 32;
Guarded guarded[GuardSlots];

std::mutex guardLock; // taken by the openings and closings, never by the handler
struct sigaction previousAction;
std::atomic<bool> installed{false};

void OnBusError(int signal, siginfo_t *info, void *context) {
    const uintptr_t at = reinterpret_cast<uintptr_t>(info->si_addr);
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    for (Guarded &g : guarded) {
        uintptr_t begin = g.begin.load(), end = g.end.load();
        if (begin == 0 || at < begin || at >= end)
            continue;
        // The file ends before this page now: zeros from here to the mapping's end.
        uintptr_t from = at & ~(page - 1);
        void *zeros = mmap(reinterpret_cast<void *>(from), end - from, PROT_READ,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros != MAP_FAILED) {
            g.cut.store(true);
            return; // the load runs again and reads a zero
        }
        break;
    }
    // Not a mapping of ours: the handler that was there before takes it, this time and
    // from now on (a fault happens again when this returns; a signal that was sent is sent
    // again).
    installed.store(false);
    sigaction(SIGBUS, &previousAction, nullptr);
    if (info->si_code <= 0)
        raise(signal);
    (void)context;
}

void InstallGuard() {
    if (installed.load())
        return;
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    if (sigaction(SIGBUS, &action, &previousAction) == 0)
        installed.store(true);
}

long FaultsSoFar() {
    struct rusage usage {};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

} // namespace

bool MapForReading(int fd, size_t size, FileMapping &mapping) {
    mapping = FileMapping{};
    const Settings::FileMapping rule = GetSettings().fileMapping;
    if (rule == Settings::FileMapping::Never || size == 0 ||
        (rule == Settings::FileMapping::WherePays && size < MapLeast))
        return false;
    void *at = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (at == MAP_FAILED)
        return false;
    const unsigned char *bytes = static_cast<const unsigned char *>(at);
    int slot = -1;
    {
        std::lock_guard<std::mutex> hold(guardLock);
        InstallGuard();
        for (int i = 0; i < GuardSlots && installed.load(); ++i)
            if (guarded[i].begin.load() == 0) {
                guarded[i].cut.store(false);
                guarded[i].end.store(reinterpret_cast<uintptr_t>(bytes) + size);
                guarded[i].begin.store(reinterpret_cast<uintptr_t>(bytes));
                slot = i;
                break;
            }
    }
    if (slot < 0) {
        munmap(at, size);
        return false;
    }
    mapping = FileMapping{bytes, size, slot};
    if (rule == Settings::FileMapping::Always)
        return true;
    // The probe: in ProbePieces pieces of ProbePiece bytes spread over the file (all of them
    // in a smaller file), the first byte and the one in the middle, and the faults that cost:
    // one a piece where the page cache holds the piece whole, two where it holds smaller pages.
    const size_t all = (size + ProbePiece - 1) / ProbePiece;
    const size_t step = all > ProbePieces ? all / ProbePieces : 1;
    long before = FaultsSoFar();
    unsigned sum = 0;
    long pieces = 0;
    for (size_t piece = 0; piece < all; piece += step, ++pieces) {
        const size_t at = piece * ProbePiece;
        sum += static_cast<const volatile unsigned char *>(bytes)[at];
        if (at + ProbePiece / 2 < size)
            sum += static_cast<const volatile unsigned char *>(bytes)[at + ProbePiece / 2];
    }
    long faults = FaultsSoFar() - before;
    static volatile unsigned sink;
    sink = sum;
    if (faults > pieces + pieces / ProbeSmallShare + ProbeSlack) {
        Unmap(mapping);
        return false;
    }
    return true;
}

void Unmap(FileMapping &mapping) {
    if (mapping.bytes == nullptr)
        return;
    {
        std::lock_guard<std::mutex> hold(guardLock);
        guarded[mapping.slot].begin.store(0);
        guarded[mapping.slot].end.store(0);
    }
    munmap(const_cast<unsigned char *>(mapping.bytes), mapping.length);
    mapping = FileMapping{};
}

bool MappingWasCut(const FileMapping &mapping) {
    return mapping.bytes != nullptr && guarded[mapping.slot].cut.load();
}

} // namespace win16::internal
