# Sources are compiled in batches: one unit includes up to VQ_BATCH files of one folder, so the standard
# library, the framework and the shared headers are parsed once for all of them (several times quicker
# than one file at a time). A batch names its files relative to the folder of the CMakeLists.txt that
# builds them (a folder on the target's include path), so every clone writes the same batch and the
# compiler cache serves it in any clone. Batches follow the folders: a file added to a folder regroups
# only that folder's batches. Files in a batch share one translation unit, so their file-local names
# must differ, and a file leaves no macro or using-directive behind for the next one.
set(VQ_BATCH 8 CACHE STRING "Source files compiled together (1: each file on its own)")

# Whether a file has compile settings of its own (which would reach its batch-mates, or be lost).
function(vq_compiled_alone out file)
  set(alone FALSE)
  foreach(property COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
    get_source_file_property(value ${file} ${property})
    if(value)
      set(alone TRUE)
    endif()
  endforeach()
  set(${out} ${alone} PARENT_SCOPE)
endfunction()

# vq_batch_sources(<out-var> <name> <files>...): the sources that compile the given files, written to
# batches/<name>/ of the current binary folder. Files with compile settings of their own (set them before
# this call) and files outside the current source folder are compiled alone.
function(vq_batch_sources out name)
  set(alone)
  set(folders)
  foreach(file IN LISTS ARGN)
    file(RELATIVE_PATH relative ${CMAKE_CURRENT_SOURCE_DIR} ${file})
    vq_compiled_alone(own_settings ${file})
    if(VQ_BATCH LESS_EQUAL 1 OR own_settings OR relative MATCHES "^\\.\\./")
      list(APPEND alone ${file})
      continue()
    endif()
    get_filename_component(folder ${relative} DIRECTORY)
    string(MAKE_C_IDENTIFIER "in_${folder}" key)
    list(APPEND folders ${key})
    list(APPEND files_${key} ${relative})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(batches)
  foreach(key IN LISTS folders)
    list(SORT files_${key})
    list(LENGTH files_${key} total)
    set(index 0)
    set(first 0)
    while(first LESS total)
      list(SUBLIST files_${key} ${first} ${VQ_BATCH} members)
      set(content "// Files compiled together.\n")
      foreach(relative IN LISTS members)
        string(APPEND content "#include \"${relative}\"\n")
      endforeach()
      set(batch ${CMAKE_CURRENT_BINARY_DIR}/batches/${name}/${key}_${index}.cpp)
      # Written only when it changes, so an unchanged batch is not rebuilt.
      file(CONFIGURE OUTPUT ${batch} CONTENT "${content}")
      list(APPEND batches ${batch})
      math(EXPR index "${index} + 1")
      math(EXPR first "${first} + ${VQ_BATCH}")
    endwhile()
  endforeach()
  set(${out} ${batches} ${alone} PARENT_SCOPE)
endfunction()
