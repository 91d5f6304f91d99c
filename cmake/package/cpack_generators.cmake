# Read by CPack once for each generator (CPACK_PROJECT_CONFIG_FILE): the Debian package
# installs under /usr, the .tar.gz unpacks to a prefix tree of its own (bin/, lib/, share/
# inside its top folder), which can go anywhere.
if(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_PACKAGING_INSTALL_PREFIX "")
endif()
