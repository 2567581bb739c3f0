# The Debian package, built by `cpack -G DEB` in the build folder (see
# tools/package.sh): verbatrove_<version>_<arch>.deb, installing under /usr
# what cmake/install.cmake installs. The build with the full dictionary is
# verbatrove-full, which takes the place of verbatrove, as Debian's two
# builds of one program do, so that the one installed can be told.
set(VERBATROVE_PACKAGE_MAINTAINER "VerbaTrove developers <verbatrove@example.org>"
    CACHE STRING "The Debian package's Maintainer field")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VERBATROVE_PACKAGE_NAME})
# Debian's control file wants the long description in lines of under 80.
if(VERBATROVE_FULL_DICTIONARY)
  set(CPACK_DEBIAN_PACKAGE_CONFLICTS verbatrove)
  set(CPACK_DEBIAN_PACKAGE_REPLACES verbatrove)
  set(CPACK_DEBIAN_PACKAGE_PROVIDES verbatrove)
  string(JOIN "\n" package_holds
    "The package holds the program with the full dictionary, turned round from"
    "FreeDict's English-Czech dictionary (GPL-2+), and its help pages;")
else()
  set(package_holds "The package holds the program, its own dictionary and help pages;")
endif()
set(CPACK_PACKAGE_VENDOR VerbaTrove)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The first Debian build of each version: 1.1.4-1.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_CONTACT ${VERBATROVE_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive Czech-English dictionary for the text terminal")
if(VERBATROVE_FULL_DICTIONARY)
  string(APPEND CPACK_PACKAGE_DESCRIPTION_SUMMARY ", full dictionary")
endif()
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "VerbaTrove looks words up in a Czech-English dictionary as you type them:"
  "a Czech word, with ? for any one letter and * for the rest, or a backslash"
  "and an English word, and every matching entry appears at once. It runs in"
  "any text terminal and needs no settings."
  "."
  "${package_holds}"
  "verbatrove-lookup, the same look-ups from the shell and from scripts"
  "(plain lines, counts or JSON); and verbatrove-mkdic, which compiles and"
  "checks dictionary files, also from FreeDict's English-Czech data.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# FreeDict's data, which verbatrove-mkdic --freedict-eng-ces reads.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS dict-freedict-eng-ces)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The Debian changelog and the lintian overrides, written into the staged
# package alone: a plain `cmake --install` has no use for them.
set(CPACK_VERBATROVE_DOC_DIR ${VERBATROVE_DOC_DIR})
set(CPACK_VERBATROVE_OVERRIDES ${PROJECT_SOURCE_DIR}/cmake/lintian-overrides)
string(TIMESTAMP CPACK_VERBATROVE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package_files.cmake)

include(CPack)
