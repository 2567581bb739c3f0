# Each library exposes its own headers alone. Headers are included by their
# folder ("platform/file.h"); a folder of the build holds, for each library,
# a link of that name to the library's source folder, and that folder is the
# library's include path. A file sees another library's headers only when
# its target links that library, so an include that runs against the layers
# does not build.
function(vt_own_headers target prefix source_dir)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${prefix} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${source_dir} ${root}/${prefix} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
