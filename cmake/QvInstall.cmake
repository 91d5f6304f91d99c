# What `cmake --install` puts where, and the packages CPack makes of it (a Debian package
# and a .tar.gz).
#
#   bin/                 qvview, qvindex, qvrc, qvcheck
#   lib/                 libwin16, libqvnav, libqvmedia (versioned, with SONAME and the
#                        plain .so name the viewer loads), pkgconfig/qvnav.pc
#   include/qvnav/       the stand-in's Windows headers and the extension interface header
#   share/qvnav/         examples/printer (the sample project with its index file and
#                        scripts)
#   share/man/man1/      the manual pages
#
# What is installed is linked once with the RUNPATH it has installed, only $ORIGIN-relative
# folders: the libraries "$ORIGIN", the programs "$ORIGIN/../lib" (QV_PROGRAM_RPATH). A
# RUNPATH that CMake rewrites at install time would end in an empty entry in the build tree
# ("<build>/bin:"), which the dynamic loader reads as the current folder, so a program run
# inside a folder someone sent would load a library planted there. In the build tree the
# programs' "../lib" is a link to bin/, where everything lies.
set_target_properties(win16 qvnav qvmedia PROPERTIES
  VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR} INSTALL_RPATH "$ORIGIN"
  BUILD_WITH_INSTALL_RPATH ON)
install(TARGETS win16 qvnav qvmedia LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})

cmake_path(ABSOLUTE_PATH QV_LIB_FROM_BIN BASE_DIRECTORY ${QV_OUTPUT_DIR} NORMALIZE
           OUTPUT_VARIABLE QV_BUILD_LIB_DIR)
cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${QV_BUILD_LIB_DIR} NORMALIZE QV_LIB_IN_BUILD)
if(NOT QV_LIB_IN_BUILD)
  message(FATAL_ERROR "the library folder (${CMAKE_INSTALL_LIBDIR}) must lie below the prefix, "
                      "beside the program folder (${CMAKE_INSTALL_BINDIR})")
endif()
cmake_path(COMPARE ${QV_BUILD_LIB_DIR} NOT_EQUAL ${QV_OUTPUT_DIR} QV_LIB_APART)
if(QV_LIB_APART AND NOT IS_SYMLINK ${QV_BUILD_LIB_DIR})
  cmake_path(GET QV_BUILD_LIB_DIR PARENT_PATH QV_BUILD_LIB_PARENT)
  file(MAKE_DIRECTORY ${QV_BUILD_LIB_PARENT})
  file(CREATE_LINK ${QV_OUTPUT_DIR} ${QV_BUILD_LIB_DIR} SYMBOLIC)
endif()

foreach(program qvview qvindex qvrc qvcheck)
  if(TARGET ${program})
    set_target_properties(${program} PROPERTIES INSTALL_RPATH "${QV_PROGRAM_RPATH}"
                          BUILD_WITH_INSTALL_RPATH ON)
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

install(DIRECTORY ${CMAKE_SOURCE_DIR}/platform/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/qvnav)
configure_file(${CMAKE_SOURCE_DIR}/cmake/qvnav.pc.in ${CMAKE_BINARY_DIR}/qvnav.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/qvnav.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The build's copy of the sample, which carries its index file.
if(TARGET sample_index)
  install(DIRECTORY ${QV_OUTPUT_DIR}/examples/printer DESTINATION ${CMAKE_INSTALL_DATADIR}/qvnav/examples)
endif()
file(GLOB QV_MAN_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/*.1)
if(QV_MAN_PAGES)
  install(FILES ${QV_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(EXISTS ${CMAKE_SOURCE_DIR}/docs/guide)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/guide DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_PACKAGE_NAME qvnav)
set(CPACK_PACKAGE_VENDOR "the qvnav developers")
set(CPACK_PACKAGE_CONTACT "qvnav developers <qvnav@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PACKAGE_FILE_NAME "qvnav-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR}")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
# The Debian packages of the libraries the programs link and of the fonts they draw with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libc6, libstdc++6, libgcc-s1, libffi8, libpng16-16, libfreetype6, libx11-6, fonts-dejavu-core")
if(QV_SANITIZE)
  # A sanitizer build's programs need the sanitizer run-times too.
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libasan8, libubsan1")
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
