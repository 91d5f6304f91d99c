/*
 * Unpacks LZ77 data in one pass, the output made so far serving as the window that references copy
 * from; it stops at the end of the input or at limit, whichever comes first, so a caller that
 * needs an exact size must check the result.
 */
#include "lz77.h"

namespace compiledhelp {

std::string ExpandLz77(const ByteReader &in, size_t limit) {
    const std::string_view src = in.bytes();
    std::string out;
    out.reserve(std::min(limit, src.size() * 4));
    size_t at = 0;
    while (at < src.size() && out.size() < limit) {
        const uint8_t flags = static_cast<uint8_t>(src[at++]);
        for (int bit = 0; bit < 8 && at < src.size() && out.size() < limit; ++bit) {
            if ((flags & (1u << bit)) == 0) {
                out.push_back(src[at++]);
                continue;
            }
            if (src.size() - at < 2)
                Refuse(in.fileOffsetOf(at), in.what() + " ends inside an LZ77 reference");
            // The bytes 0x02 0x10 make 0x1002: low bits 2 mean 3 bytes back, high bits 1 a length
            // of 4. After "abc" that gives "abcabca", the last byte copied from the reference's
            // own output.
            const unsigned word = static_cast<uint8_t>(src[at]) | (static_cast<uint8_t>(src[at + 1]) << 8);
            const size_t back = (word & 0x0FFF) + 1;
            size_t length = (word >> 12) + 3;
            if (back > out.size())
                Refuse(in.fileOffsetOf(at), in.what() + " has an LZ77 reference " + std::to_string(back) +
                                                " bytes back, before the start of its output (" +
                                                std::to_string(out.size()) + " bytes made)");
            at += 2;
            size_t from = out.size() - back;
            // Byte by byte: a reference may overlap what it makes, repeating its bytes.
            for (; length > 0 && out.size() < limit; --length)
                out.push_back(out[from++]);
        }
    }
    return out;
}

} // namespace compiledhelp
