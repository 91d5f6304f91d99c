/*
 * Walks through a run of bytes, moving a position forward with each read. A read is checked before
 * the position moves, so a refused one throws a Fault that names where it began. The packed
 * numbers are built on the plain ones and inherit their checks, and Sub cuts out a part as a
 * reader with a position of its own.
 */
#include "byte_reader.h"

namespace compiledhelp {

void Refuse(uint64_t offset, std::string problem) { throw Fault{offset, std::move(problem)}; }

void ByteReader::Need(size_t count) const {
    // Compared with what is left rather than by adding count to pos_, which could wrap for a huge
    // count.
    if (count > left())
        Refuse(fileOffset(), *what_ + " ends after " + std::to_string(bytes_.size()) + " bytes, " +
                                 std::to_string(count - left()) + " short of what it says follows");
}

void ByteReader::Seek(size_t position) {
    if (position > bytes_.size())
        Refuse(fileOffset(), *what_ + " points to its byte " + std::to_string(position) + ", past its end (" +
                                 std::to_string(bytes_.size()) + " bytes)");
    pos_ = position;
}

void ByteReader::Skip(size_t count) {
    Need(count);
    pos_ += count;
}

uint8_t ByteReader::U8() {
    Need(1);
    return static_cast<uint8_t>(bytes_[pos_++]);
}

uint16_t ByteReader::U16() {
    Need(2);
    // The bytes go through uint8_t first, since one of 0x80 or more held in a signed char would
    // fill the high bits.
    uint16_t v = static_cast<uint16_t>(static_cast<uint8_t>(bytes_[pos_]) |
                                       (static_cast<uint8_t>(bytes_[pos_ + 1]) << 8));
    pos_ += 2;
    return v;
}

uint32_t ByteReader::U32() {
    Need(4);
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(bytes_[pos_ + i]);
    pos_ += 4;
    return v;
}

std::string_view ByteReader::Bytes(size_t count) {
    Need(count);
    std::string_view v = bytes_.substr(pos_, count);
    pos_ += count;
    return v;
}

std::string ByteReader::CString() {
    size_t end = bytes_.find('\0', pos_);
    if (end == std::string_view::npos)
        Refuse(fileOffset(), *what_ + " holds a string that is not ended before the end of " + *what_);
    std::string s(bytes_.substr(pos_, end - pos_));
    pos_ = end + 1;
    return s;
}

std::string ByteReader::FixedString(size_t count) {
    // The position moves past the whole field, even when a NUL ends the string earlier.
    std::string_view field = Bytes(count);
    return std::string(field.substr(0, field.find('\0')));
}

// The low bit of the first byte says whether a second follows: 06 gives 3, and 07 01 gives 3 + 128
// = 131.
uint32_t ByteReader::CompressedUShort() {
    uint8_t b = U8();
    if ((b & 1) == 0)
        return b / 2u;
    return b / 2u + 128u * U8();
}

// The same form shifted down to take in negatives: one byte spans -64 to 63, so hex 80 gives 0,
// and two bytes span -16384 to 16383.
int32_t ByteReader::CompressedShort() {
    uint8_t b = U8();
    if ((b & 1) == 0)
        return static_cast<int32_t>(b / 2) - 64;
    return static_cast<int32_t>(b / 2 + 128 * U8()) - 16384;
}

// Like CompressedUShort with words in place of bytes: 0 to 32767 in two bytes, up to 2147483647 in
// four.
uint32_t ByteReader::CompressedULong() {
    uint16_t w = U16();
    if ((w & 1) == 0)
        return w / 2u;
    return w / 2u + 32768u * U16();
}

int32_t ByteReader::CompressedLong() {
    uint16_t w = U16();
    if ((w & 1) == 0)
        return static_cast<int32_t>(w / 2) - 16384;
    return static_cast<int32_t>(w / 2 + 32768 * static_cast<int64_t>(U16()) - 67108864);
}

ByteReader ByteReader::Sub(size_t position, size_t count) const {
    // Testing position first keeps the subtraction from wrapping below zero.
    if (position > bytes_.size() || count > bytes_.size() - position)
        return Sub(position, count, *what_); // refused, with this reader's name
    // Copying the reader shares its name instead of making another string.
    ByteReader sub(*this);
    sub.bytes_ = bytes_.substr(position, count);
    sub.base_ = fileOffsetOf(position);
    sub.pos_ = 0;
    return sub;
}

ByteReader ByteReader::Sub(size_t position, size_t count, std::string what) const {
    if (position > bytes_.size() || count > bytes_.size() - position)
        Refuse(fileOffsetOf(std::min(position, bytes_.size())),
               what + " (" + std::to_string(count) + " bytes at byte " + std::to_string(position) + " of " + *what_ +
                   ") runs past the end of " + *what_ + " (" + std::to_string(bytes_.size()) + " bytes)");
    return ByteReader(bytes_.substr(position, count), fileOffsetOf(position), std::move(what), exact_);
}

} // namespace compiledhelp
