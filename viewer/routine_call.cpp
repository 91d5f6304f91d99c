/*
 * Builds and makes a libffi call at run time from a string of type letters. ParseRoutineFormat
 * splits the string into a result letter and argument letters; CallRoutine checks the values
 * against them, stores each at its declared width and passes libffi the addresses. CallRoutine
 * does not check the letters again, so its format has to come from a parse that succeeded.
 */
#include "routine_call.h"

#include <cstdint>
#include <ffi.h>

namespace viewer {
namespace {

// 'v' is not among these, so the parser tests for it separately, before '=' and as a lone
// argument.
bool ArgLetter(char c) { return c == 'u' || c == 'U' || c == 'i' || c == 'I' || c == 's' || c == 'S'; }

ffi_type *TypeOf(char c) {
    switch (c) {
    case 'u':
        return &ffi_type_uint16;
    case 'i':
        return &ffi_type_sint16;
    case 'U':
        return &ffi_type_uint32;
    case 'I':
        return &ffi_type_sint32;
    case 's':
    case 'S':
        return &ffi_type_pointer;
    default:
        return &ffi_type_void;
    }
}

// One argument's storage, of the width ffi reads for its type.
union Slot {
    // libffi reads as many bytes as TypeOf's answer says, so the member written must be the one
    // for the same letter.
    uint16_t u16;
    int16_t i16;
    uint32_t u32;
    int32_t i32;
    const char *text;
};

} // namespace

bool ParseRoutineFormat(std::string_view text, RoutineFormat &format, std::string &error) {
    format = RoutineFormat{};
    size_t eq = text.find('=');
    std::string_view args = text;
    if (eq != std::string_view::npos) {
        // Exactly one character may precede '=': "u=SUU" has eq 1, while "=U" (0) and "uu=S" (2)
        // are refused.
        if (eq != 1 || !(ArgLetter(text[0]) || text[0] == 'v')) {
            error = "the result type before '=' in \"" + std::string(text) + "\" must be one letter of u, U, i, I, s, S, v";
            return false;
        }
        format.result = text[0];
        args = text.substr(eq + 1);
    }
    for (char c : args) {
        if (c == 'v' && args.size() == 1)
            break; // "v" alone: no arguments
        if (!ArgLetter(c)) {
            error = std::string("'") + c + "' in \"" + std::string(text) + "\" is no argument format letter (u, U, i, I, s, S)";
            return false;
        }
        format.args += c;
    }
    return true;
}

bool CallRoutine(void (*fn)(), const RoutineFormat &format, const std::vector<RoutineValue> &values,
                 long long &result, std::string &error) {
    result = 0;
    const size_t n = format.args.size();
    if (values.size() != n) {
        error = "takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s") + ", given " +
                std::to_string(values.size());
        return false;
    }
    // Sized once and never grown, so the addresses stored in pointers hold until the call.
    std::vector<ffi_type *> types(n);
    std::vector<Slot> slots(n);
    std::vector<void *> pointers(n);
    for (size_t i = 0; i < n; ++i) {
        char c = format.args[i];
        const RoutineValue &v = values[i];
        bool wantsText = c == 's' || c == 'S';
        if (wantsText != v.isText) {
            error = "argument " + std::to_string(i + 1) + (wantsText ? " must be a text" : " must be a number");
            return false;
        }
        types[i] = TypeOf(c);
        switch (c) {
        case 'u':
            // 65537 becomes 1 here; for 'i', 65535 becomes -1.
            slots[i].u16 = static_cast<uint16_t>(v.number);
            break;
        case 'i':
            slots[i].i16 = static_cast<int16_t>(v.number);
            break;
        case 'U':
            slots[i].u32 = static_cast<uint32_t>(v.number);
            break;
        case 'I':
            slots[i].i32 = static_cast<int32_t>(v.number);
            break;
        default:
            // Borrowed from values, not copied.
            slots[i].text = v.text.c_str();
        }
        pointers[i] = &slots[i];
    }
    ffi_cif cif;
    if (ffi_prep_cif(&cif, FFI_DEFAULT_ABI, static_cast<unsigned>(n), TypeOf(format.result),
                     n ? types.data() : nullptr) != FFI_OK) {
        error = "cannot prepare the call";
        return false;
    }
    // libffi widens small integer results to a whole ffi_arg, so answer must have that type and is
    // cut back below: 0xFFFF gives 65535 for 'u', -1 for 'i'.
    ffi_arg answer = 0;
    ffi_call(&cif, fn, &answer, n ? pointers.data() : nullptr);
    switch (format.result) {
    case 'u':
        result = static_cast<uint16_t>(answer);
        break;
    case 'i':
        result = static_cast<int16_t>(answer);
        break;
    case 'U':
        result = static_cast<uint32_t>(answer);
        break;
    case 'I':
        result = static_cast<int32_t>(answer);
        break;
    default:
        result = 0;
    }
    return true;
}

} // namespace viewer
