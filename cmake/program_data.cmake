# The files the program opens by name, as shipped in data/. The build puts
# a copy into share/verbatrove beside build/verbatrove, where the program
# finds them from any folder, as an installed one finds its own.
set(VERBATROVE_DATA_FILES ${PROJECT_SOURCE_DIR}/data/$vtrove.dic)
foreach(page RANGE 2 8)
  list(APPEND VERBATROVE_DATA_FILES ${PROJECT_SOURCE_DIR}/data/$vtrove.tx${page})
endforeach()

set(VERBATROVE_COPYRIGHT ${PROJECT_SOURCE_DIR}/docs/copyright)

# The full dictionary from FreeDict in place of the shipped one, built by
# the compiler at build time with the shipped source list's entries leading;
# its GPL-2+ notice joins the copyright file.
option(VERBATROVE_FULL_DICTIONARY
       "Build the dictionary from FreeDict's English-Czech data and install it in place of the shipped one"
       OFF)
set(VERBATROVE_FREEDICT_DIR /usr/share/dictd CACHE PATH
    "The folder with FreeDict's freedict-eng-ces.index and .dict.dz")
if(VERBATROVE_FULL_DICTIONARY)
  set(freedict ${VERBATROVE_FREEDICT_DIR}/freedict-eng-ces)
  find_package(ZLIB QUIET)
  if(NOT EXISTS ${freedict}.index)
    message(FATAL_ERROR "VERBATROVE_FULL_DICTIONARY: no ${freedict}.index "
                        "(Debian: dict-freedict-eng-ces, or set VERBATROVE_FREEDICT_DIR)")
  endif()
  if(EXISTS ${freedict}.dict)
    set(freedict_data ${freedict}.dict)
  elseif(EXISTS ${freedict}.dict.dz AND ZLIB_FOUND)
    set(freedict_data ${freedict}.dict.dz)
  else()
    message(FATAL_ERROR "VERBATROVE_FULL_DICTIONARY: reading ${freedict}.dict.dz needs zlib "
                        "(Debian: zlib1g-dev)")
  endif()
  set(full_dictionary ${PROJECT_BINARY_DIR}/full-dictionary/$vtrove.dic)
  add_custom_command(OUTPUT ${full_dictionary}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/full-dictionary
    COMMAND verbatrove-mkdic --freedict-eng-ces ${VERBATROVE_FREEDICT_DIR}
            ${PROJECT_SOURCE_DIR}/data/czech-english.tsv -o ${full_dictionary}
    DEPENDS verbatrove-mkdic ${freedict}.index ${freedict_data} ${PROJECT_SOURCE_DIR}/data/czech-english.tsv
    COMMENT "Building the full dictionary from FreeDict's English-Czech data"
    VERBATIM)
  list(REMOVE_ITEM VERBATROVE_DATA_FILES ${PROJECT_SOURCE_DIR}/data/$vtrove.dic)
  list(PREPEND VERBATROVE_DATA_FILES ${full_dictionary})

  # Each build-time input of the full dictionary brings its notice, which
  # follows the program's own in the copyright file.
  set(notices ${PROJECT_SOURCE_DIR}/docs/copyright ${PROJECT_SOURCE_DIR}/docs/copyright-full-dictionary)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${notices})
  set(copyright_text "")
  foreach(notice IN LISTS notices)
    file(READ ${notice} text)
    string(APPEND copyright_text "${text}")
  endforeach()
  set(VERBATROVE_COPYRIGHT ${PROJECT_BINARY_DIR}/copyright)
  file(WRITE ${VERBATROVE_COPYRIGHT} "${copyright_text}")
  message(STATUS "The full dictionary from ${freedict_data} is built and installed")
endif()

set(VERBATROVE_BUILD_DATA_DIR ${PROJECT_BINARY_DIR}/share/verbatrove)
set(copies "")
foreach(file IN LISTS VERBATROVE_DATA_FILES)
  get_filename_component(name ${file} NAME)
  list(APPEND copies ${VERBATROVE_BUILD_DATA_DIR}/${name})
endforeach()
add_custom_command(OUTPUT ${copies}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VERBATROVE_BUILD_DATA_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${VERBATROVE_DATA_FILES} ${VERBATROVE_BUILD_DATA_DIR}
  DEPENDS ${VERBATROVE_DATA_FILES}
  COMMENT "Copying the dictionary and help pages to share/verbatrove"
  VERBATIM)
add_custom_target(program-data ALL DEPENDS ${copies})

# Building a front end alone (tools/run.sh) brings its files along.
foreach(program verbatrove verbatrove-lookup)
  if(TARGET ${program})
    add_dependencies(${program} program-data)
  endif()
endforeach()
