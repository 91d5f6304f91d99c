# qv_add_resources(target RCFILE SYMBOL [DEPENDS file...] [INCLUDE_DIRS dir...])
#
# Compiles the resource script RCFILE with qvrc at build time and adds the generated source,
# which defines `const win16::res::ModuleResources SYMBOL`, to target. The build reruns qvrc
# when the script, a header it includes or a picture it names changes (the pictures are
# found in the script when CMake runs; DEPENDS adds further files).
function(qv_add_resources target rcfile symbol)
  cmake_parse_arguments(PARSE_ARGV 3 QVRES "" "" "DEPENDS;INCLUDE_DIRS")
  get_filename_component(rc_abs ${rcfile} ABSOLUTE)
  get_filename_component(rc_dir ${rc_abs} DIRECTORY)
  get_filename_component(rc_name ${rc_abs} NAME_WE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_${rc_name}_resources.cpp)

  # Pictures named in the script ("name.xpm"), relative to its folder.
  file(READ ${rc_abs} rc_text)
  string(REGEX MATCHALL "\"[^\"\n]+\\.[xX][pP][mM]\"" quoted "${rc_text}")
  set(pictures)
  foreach(q IN LISTS quoted)
    string(REGEX REPLACE "^\"(.*)\"$" "\\1" name "${q}")
    if(IS_ABSOLUTE "${name}")
      list(APPEND pictures "${name}")
    else()
      list(APPEND pictures "${rc_dir}/${name}")
    endif()
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${rc_abs})

  set(include_flags)
  foreach(dir IN LISTS QVRES_INCLUDE_DIRS)
    list(APPEND include_flags -I ${dir})
  endforeach()

  add_custom_command(
    OUTPUT ${out}
    COMMAND qvrc ${rc_abs} -o ${out} --symbol ${symbol} --depfile ${out}.d ${include_flags}
    DEPENDS qvrc ${rc_abs} ${pictures} ${QVRES_DEPENDS}
    DEPFILE ${out}.d
    COMMENT "Compiling the resource script ${rc_name}.rc"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
