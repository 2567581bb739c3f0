# Before the install writes a file, each folder it is about to make is
# added to install_folders.txt in the build folder, so that
# tools/uninstall.sh can take away the folders along with the files that
# install_manifest.txt lists, and no others.
set(VERBATROVE_INSTALL_FOLDERS
  ${CMAKE_INSTALL_BINDIR}
  ${CMAKE_INSTALL_DATADIR}/verbatrove
  ${CMAKE_INSTALL_MANDIR}/man1
  ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
  ${CMAKE_INSTALL_DATAROOTDIR}/doc/${VERBATROVE_PACKAGE_NAME})
install(CODE "set(vt_folders \"${VERBATROVE_INSTALL_FOLDERS}\")
set(vt_folders_file \"${PROJECT_BINARY_DIR}/install_folders.txt\")")
install(CODE [[
  set(vt_root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  set(vt_new "")
  foreach(folder IN LISTS vt_folders)
    set(path "${vt_root}/${folder}")
    while(NOT EXISTS "${path}" AND NOT path STREQUAL vt_root)
      string(APPEND vt_new "${path}\n")
      get_filename_component(path "${path}" DIRECTORY)
    endwhile()
  endforeach()
  file(APPEND "${vt_folders_file}" "${vt_new}")
]])
