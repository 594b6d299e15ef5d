# Helpers that collect a folder's sources, so adding a unit never means editing CMake.

# vq_glob_sources(<out-var> <dir>...): every .cpp below the given folders.
function(vq_glob_sources out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# vq_add_library(<name> <sources>...): a static library, kept buildable while its folder is still empty.
function(vq_add_library name)
  set(sources ${ARGN})
  if(NOT sources)
    set(sources ${CMAKE_BINARY_DIR}/empty_${name}.cpp)
    file(WRITE ${sources} "")
  endif()
  add_library(${name} STATIC ${sources})
endfunction()
