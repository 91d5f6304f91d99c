# What `cmake --install` puts where, and the packages CPack makes of it (a Debian package
# and a .tar.gz).
#
#   bin/                 qvview, qvindex, qvrc, qvcheck
#   lib/                 libwin16, libqvnav, libqvmedia (versioned, with SONAME and the
#                        plain .so name the viewer loads), pkgconfig/qvnav.pc; under the
#                        prefix /usr (the package preset) Debian's lib/<multiarch>/
#   include/qvnav/       the stand-in's Windows headers and the extension interface header
#   share/qvnav/         examples/printer (the sample project with its index file and
#                        scripts)
#   share/man/man1/      the manual pages, gzipped
#   share/doc/qvnav/     README.md, the author's guide, copyright, changelog.gz
#   share/lintian/overrides/qvnav   what lintian is told about this package, and why
#
# The package is made by `bash scripts/package.sh` from a Release build (the package preset);
# CPack strips the programs and libraries, and there is no separate debug-symbols package.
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

# The manual pages, compressed as Debian installs them (gzip -9n: no name or time inside, so
# the same page always gives the same bytes).
file(GLOB QV_MAN_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/*.1)
set(QV_MAN_GZ)
foreach(page IN LISTS QV_MAN_PAGES)
  get_filename_component(name ${page} NAME)
  set(gz ${CMAKE_BINARY_DIR}/man/${name}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9n -c ${page} > ${gz}
    DEPENDS ${page}
    COMMENT "Compressing the manual page ${name}")
  list(APPEND QV_MAN_GZ ${gz})
endforeach()
if(QV_MAN_GZ)
  add_custom_target(man_pages ALL DEPENDS ${QV_MAN_GZ})
  install(FILES ${QV_MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(EXISTS ${CMAKE_SOURCE_DIR}/docs/guide)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/guide DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# The maintainer named in the package and its changelog.
set(QV_PACKAGE_MAINTAINER "qvnav developers <qvnav-devel@example.org>" CACHE STRING
  "the maintainer of the Debian package: a name and a mail address")

# copyright and changelog, where Debian keeps them for a package of its own making (a native
# package: changelog.gz, in the Debian changelog format). The changelog's newest entry must
# be of this version: a new version needs its entry in cmake/package/changelog.in.
set(QV_PACKAGE_DIR ${CMAKE_SOURCE_DIR}/cmake/package)
file(STRINGS ${QV_PACKAGE_DIR}/changelog.in QV_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT QV_CHANGELOG_TOP MATCHES "^qvnav \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "cmake/package/changelog.in begins with '${QV_CHANGELOG_TOP}': "
                      "its newest entry must be for version ${PROJECT_VERSION}")
endif()
configure_file(${QV_PACKAGE_DIR}/changelog.in ${CMAKE_BINARY_DIR}/package/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/package/changelog.gz
  COMMAND gzip -9n -c ${CMAKE_BINARY_DIR}/package/changelog > ${CMAKE_BINARY_DIR}/package/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/package/changelog
  COMMENT "Compressing the changelog")
add_custom_target(package_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/package/changelog.gz)
install(FILES ${QV_PACKAGE_DIR}/copyright ${CMAKE_BINARY_DIR}/package/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${QV_PACKAGE_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME qvnav)

set(CPACK_PACKAGE_NAME qvnav)
set(CPACK_PACKAGE_VENDOR "the qvnav developers")
set(CPACK_PACKAGE_CONTACT "${QV_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QV_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Windows 3.1 help viewer navigation and media extension libraries")
# The extended description (CPack puts the summary above it as the synopsis); lines of at
# most 79 characters, an empty line between paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"qvnav gives a help file written for the Windows 3.1 help viewer the navigation
of the Windows 95 viewer: a Contents dialog with books, keyword links with a
Topics Found dialog, a full-text search with a found-topics browser and a
position gauge, program launching, a push button inside topics and keeping the
viewer's window position. qvmedia plays a media file inside a topic.

Both run on the project's own stand-ins for Windows 3.1 (libwin16) and for the
help viewer (qvview, which opens a help project and is driven by a person or by
a script of automation steps, with screenshots). The package also holds
qvindex, which builds the index file that keyword links and the search read,
qvcheck, which finds what a help author broke, qvrc, the resource compiler, the
headers and pkg-config file for building other extension libraries, the manual
pages, the help author's guide and a sample help project.")
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PACKAGE_FILE_NAME "qvnav-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
# Depends: what dpkg-shlibdeps finds the programs and libraries link (with the versions
# they need; for a sanitizer build, the sanitizer run-times too), and the fonts they draw with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# The shared libraries are announced to dpkg-shlibdeps of other packages (shlibs) and to the
# dynamic loader's cache (the ldconfig trigger).
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${QV_PACKAGE_DIR}/triggers)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The Debian package installs under /usr; the .tar.gz is a prefix tree of its own (bin/,
# lib/, share/ in its one top folder), set by cmake/package/cpack_generators.cmake.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PROJECT_CONFIG_FILE ${QV_PACKAGE_DIR}/cpack_generators.cmake)
include(CPack)
