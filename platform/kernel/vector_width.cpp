// The widest vectors the scanning code may use (win16/kernel.h): what the processor has,
// capped by the setting QV_VECTOR_WIDTH (read once, at the first question).
#include <win16/kernel.h>

#include <cstdlib>
#include <cstring>

namespace win16 {

namespace {

int ProcessorWidth() {
#if defined(__x86_64__) && defined(__GNUC__)
    if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("bmi2"))
        return 64;
    if (__builtin_cpu_supports("avx2"))
        return 32;
    return 16;
#else
    return 0;
#endif
}

int ChosenWidth() {
    int width = ProcessorWidth();
    const char *setting = std::getenv("QV_VECTOR_WIDTH");
    if (setting == nullptr)
        return width;
    int cap = std::strcmp(setting, "16") == 0 ? 16 : std::strcmp(setting, "32") == 0 ? 32 : 64;
    return width < cap ? width : cap;
}

} // namespace

int VectorWidth() {
    static const int width = ChosenWidth();
    return width;
}

bool VectorWidthAvailable(int width) {
    int have = ProcessorWidth();
    return width == 0 || (have >= width && (width == 16 || width == 32 || width == 64));
}

} // namespace win16
