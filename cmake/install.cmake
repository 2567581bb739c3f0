# What `cmake --install` and the package put where, under any prefix:
#   bin/                    the programs
#   share/verbatrove/       the dictionary and the help pages
#   share/man/man1/         the manual pages, docs/man/*.1
#   share/bash-completion/completions/   bash completion, one file a program
#   share/doc/PACKAGE/      the README, the docs and the copyright file,
#                           which holds the licence (PACKAGE: verbatrove, or
#                           verbatrove-full for the build with the full
#                           dictionary, as Debian wants it named)
# The program finds its files from its own location, as ../share/verbatrove
# from the folder that holds it: the two folders must keep that relation.
file(RELATIVE_PATH data_from_bin ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/verbatrove)
if(NOT data_from_bin STREQUAL "../share/verbatrove")
  message(WARNING "CMAKE_INSTALL_BINDIR and CMAKE_INSTALL_DATADIR put the data folder at "
                  "${data_from_bin} from the programs; the installed program looks for it "
                  "at ../share/verbatrove and will not find it")
endif()

if(VERBATROVE_FULL_DICTIONARY)
  set(VERBATROVE_PACKAGE_NAME verbatrove-full)
else()
  set(VERBATROVE_PACKAGE_NAME verbatrove)
endif()

include(cmake/install_folders.cmake)

foreach(program IN LISTS VERBATROVE_PROGRAMS)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
# A stripped install (the package's) also drops the compiler's notes, which
# strip keeps and nothing reads.
find_program(VERBATROVE_OBJCOPY NAMES objcopy)
if(VERBATROVE_OBJCOPY)
  set(installed_programs "")
  foreach(program IN LISTS VERBATROVE_PROGRAMS)
    list(APPEND installed_programs ${CMAKE_INSTALL_BINDIR}/${program})
  endforeach()
  install(CODE "set(vt_objcopy \"${VERBATROVE_OBJCOPY}\")\nset(vt_programs \"${installed_programs}\")")
  install(CODE [[
    if(CMAKE_INSTALL_DO_STRIP)
      foreach(program IN LISTS vt_programs)
        execute_process(COMMAND "${vt_objcopy}" --remove-section=.comment --remove-section=.note
          "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${program}" COMMAND_ERROR_IS_FATAL ANY)
      endforeach()
    endif()
  ]])
endif()

install(FILES ${VERBATROVE_DATA_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/verbatrove)

# Manual pages go in compressed, as Debian's man pages are, when gzip is
# there to do it.
file(GLOB man_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/*.1)
find_program(VERBATROVE_GZIP gzip)
if(VERBATROVE_GZIP)
  set(compressed "")
  foreach(page IN LISTS man_pages)
    get_filename_component(name ${page} NAME)
    set(out ${PROJECT_BINARY_DIR}/man/${name})
    add_custom_command(OUTPUT ${out}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${page} ${out}
      COMMAND ${VERBATROVE_GZIP} -9nf ${out}
      DEPENDS ${page}
      VERBATIM)
    list(APPEND compressed ${out}.gz)
  endforeach()
  add_custom_target(man-pages ALL DEPENDS ${compressed})
  set(man_pages ${compressed})
endif()
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# bash-completion loads a program's completion from the file of its name.
foreach(program verbatrove-lookup verbatrove-mkdic)
  string(REPLACE "verbatrove-" "" folder ${program})
  install(FILES ${PROJECT_SOURCE_DIR}/${folder}/${program}.bash
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ${program})
endforeach()

set(VERBATROVE_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${VERBATROVE_PACKAGE_NAME})
file(GLOB docs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${docs}
        DESTINATION ${VERBATROVE_DOC_DIR})
install(FILES ${VERBATROVE_COPYRIGHT} DESTINATION ${VERBATROVE_DOC_DIR} RENAME copyright)
