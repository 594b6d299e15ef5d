# Helpers that collect a folder's sources, so adding a unit never means editing CMake.

include(${CMAKE_CURRENT_LIST_DIR}/VqBatches.cmake)

# vq_glob_sources(<out-var> <dir>...): every .cpp below the given folders.
function(vq_glob_sources out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# vq_add_library(<name> <sources>...): a static library compiled in batches, kept buildable while its
# folder is still empty. The folder of the calling CMakeLists.txt must be on the library's include path.
function(vq_add_library name)
  vq_batch_sources(sources ${name} ${ARGN})
  if(NOT sources)
    set(sources ${CMAKE_BINARY_DIR}/empty_${name}.cpp)
    file(WRITE ${sources} "")
  endif()
  add_library(${name} STATIC ${sources})
endfunction()
