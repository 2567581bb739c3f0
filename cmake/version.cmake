# version.h from the current project's version, and vt_version, the target
# that gives its include path: one place for the banner, every --version
# and the package.
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${PROJECT_BINARY_DIR}/generated/version.h @ONLY)
add_library(vt_version INTERFACE)
target_include_directories(vt_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
