// The widest vectors the scanning code uses (win16/kernel.h): what the processor has, capped
// by the setting (Settings::vectorWidth, QV_VECTOR_WIDTH).
#include <win16/host.h>
#include <win16/kernel.h>

namespace win16 {

namespace {

int ProcessorWidth() {
#if defined(__x86_64__) && defined(__GNUC__)
    static const int width = __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("bmi2") ? 64
                             : __builtin_cpu_supports("avx2")                                     ? 32
                                                                                                  : 16;
    return width;
#else
    return 0;
#endif
}

} // namespace

int VectorWidth() {
    int width = ProcessorWidth();
    int cap = GetSettings().vectorWidth;
    return cap > 0 && cap < width ? cap : width;
}

bool VectorWidthAvailable(int width) {
    return width == 0 || ((width == 16 || width == 32 || width == 64) && ProcessorWidth() >= width);
}

} // namespace win16
