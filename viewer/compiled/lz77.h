// The LZ77 compression of topic blocks, phrase texts and pictures: a flag byte, then for each
// of its bits from the lowest a literal byte (bit 0) or a two-byte reference (bit 1) to
// length (high 4 bits) + 3 bytes starting position (low 12 bits) + 1 bytes back in the output.
#pragma once

#include "byte_reader.h"

#include <string>

namespace compiledhelp {

// Expands in; at most limit bytes are made (the rest of in is not read once they are). A
// reference to a byte before the start of the output refuses the data, where it stands.
std::string ExpandLz77(const ByteReader &in, size_t limit);

} // namespace compiledhelp
