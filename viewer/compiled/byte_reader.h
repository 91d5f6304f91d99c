// Reading the bytes of a compiled help file: little-endian numbers, strings and the packed
// numbers of topics and pictures, every read checked against the end of what is read. A read
// that would pass it refuses the file (Fault), naming where in the file it stood.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace compiledhelp {

// Why and where a file is refused; thrown by the readers, caught by ReadCompiledHelp.
struct Fault {
    uint64_t offset = 0;
    std::string problem;
};

[[noreturn]] void Refuse(uint64_t offset, std::string problem);

class ByteReader {
public:
    // bytes stand at fileOffset in the file; what names them in problems ("the |SYSTEM file").
    // exact: false for bytes that were decompressed, whose positions are not the file's; their
    // problems are reported at fileOffset itself.
    ByteReader(std::string_view bytes, uint64_t fileOffset, std::string what, bool exact = true)
        : bytes_(bytes), base_(fileOffset), what_(std::make_shared<const std::string>(std::move(what))),
          exact_(exact) {}

    size_t pos() const { return pos_; }
    size_t size() const { return bytes_.size(); }
    size_t left() const { return bytes_.size() - pos_; }
    bool atEnd() const { return pos_ >= bytes_.size(); }
    std::string_view bytes() const { return bytes_; }
    const std::string &what() const { return *what_; }
    // Where the next read stands in the file.
    uint64_t fileOffset() const { return exact_ ? base_ + pos_ : base_; }
    uint64_t fileOffsetOf(size_t position) const { return exact_ ? base_ + position : base_; }

    void Seek(size_t position);
    void Skip(size_t count);
    uint8_t U8();
    int8_t I8() { return static_cast<int8_t>(U8()); }
    uint16_t U16();
    int16_t I16() { return static_cast<int16_t>(U16()); }
    uint32_t U32();
    int32_t I32() { return static_cast<int32_t>(U32()); }
    std::string_view Bytes(size_t count);
    // A NUL-terminated string; the NUL is read too. Without a NUL before the end it is refused.
    std::string CString();
    // A string in a field of count bytes, ended by a NUL or by the field's end.
    std::string FixedString(size_t count);
    // The packed numbers of topics and pictures: one or two bytes, two or four.
    uint32_t CompressedUShort();
    int32_t CompressedShort();
    uint32_t CompressedULong();
    int32_t CompressedLong();
    // count bytes from position as a reader of their own (checked here), named what, or by
    // this reader's name.
    ByteReader Sub(size_t position, size_t count, std::string what) const;
    ByteReader Sub(size_t position, size_t count) const;

    [[noreturn]] void Fail(const std::string &problem) const { Refuse(fileOffset(), *what_ + " " + problem); }

private:
    void Need(size_t count) const;

    std::string_view bytes_;
    uint64_t base_;
    std::shared_ptr<const std::string> what_; // shared by the readers cut from one
    bool exact_;
    size_t pos_ = 0;
};

} // namespace compiledhelp
