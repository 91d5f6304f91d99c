# The build is hardened as the distribution's own packages are: the stack protector, control
# flow protection, format strings that are not literals refused, and the whole relocation
# table made read-only at start (full RELRO, BIND_NOW). _FORTIFY_SOURCE needs the optimiser,
# and the sanitizers check the same calls themselves (its checked functions hide them from
# AddressSanitizer), so it is on only in optimised builds without them (the dev preset).
include(CheckCXXCompilerFlag)
foreach(flag -fstack-protector-strong -fcf-protection -Wformat -Werror=format-security)
  string(MAKE_C_IDENTIFIER "QV_HAS${flag}" known)
  check_cxx_compiler_flag(${flag} ${known})
  if(${known})
    add_compile_options(${flag})
  endif()
endforeach()
add_link_options(LINKER:-z,relro LINKER:-z,now)
if(NOT QV_SANITIZE AND NOT QV_FUZZ)
  add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  set(QV_FORTIFIED "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
else()
  set(QV_FORTIFIED 0)
endif()
