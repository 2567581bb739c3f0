# Run by CPack on the staged package, before it packs it: adds the Debian
# changelog (changelog.Debian.gz, one entry for this build) and the lintian
# overrides under the package's own name.
find_program(gzip NAMES gzip REQUIRED)
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(version ${CPACK_PACKAGE_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})

set(changelog ${root}/${CPACK_VERBATROVE_DOC_DIR}/changelog.Debian)
file(WRITE ${changelog}
  "${CPACK_PACKAGE_NAME} (${version}) unstable; urgency=medium\n\n"
  "  * Packed from VerbaTrove ${CPACK_PACKAGE_VERSION}.\n\n"
  " -- ${CPACK_PACKAGE_CONTACT}  ${CPACK_VERBATROVE_DATE}\n")
execute_process(COMMAND ${gzip} -9nf ${changelog} COMMAND_ERROR_IS_FATAL ANY)

file(MAKE_DIRECTORY ${root}/share/lintian/overrides)
file(READ ${CPACK_VERBATROVE_OVERRIDES} overrides)
file(WRITE ${root}/share/lintian/overrides/${CPACK_PACKAGE_NAME} "${overrides}")
