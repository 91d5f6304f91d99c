# Helpers for the project's modules.
#
# qv_export_list(target file): link a shared library with a version script, so only the
# names in the export list are visible.
function(qv_export_list target file)
  target_link_options(${target} PRIVATE "-Wl,--version-script=${file}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${file})
endfunction()
