# The files the program opens by name, as shipped in data/. The build puts
# a copy into share/verbatrove beside build/verbatrove, where the program
# finds them from any folder, as an installed one finds its own.
set(VERBATROVE_DATA_FILES ${PROJECT_SOURCE_DIR}/data/$vtrove.dic)
foreach(page RANGE 2 8)
  list(APPEND VERBATROVE_DATA_FILES ${PROJECT_SOURCE_DIR}/data/$vtrove.tx${page})
endforeach()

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

# Building a program alone (tools/run.sh) brings its files along.
foreach(program IN LISTS VERBATROVE_PROGRAMS)
  if(TARGET ${program})
    add_dependencies(${program} program-data)
  endif()
endforeach()
