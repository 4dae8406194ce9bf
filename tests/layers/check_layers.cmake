# The folders of src/ are the layers of the program. A file may include
# headers of its own folder and of the folders below it, never of one above.
#
#   cmake -DTAVELIN_SOURCE_DIR=<repository> -P tests/layers/check_layers.cmake
#
# Fails on every upward include, on a folder of src/ that has no place in the
# order below, and when the layer list of DEVELOPERS.md names another order.

# From the bottom.
set(TAVELIN_LAYERS
  text output value config block rules report names script objects messages template driver)

# Upward includes that are known and accepted, as "src/<folder>/<file> <folder>/<header>".
set(TAVELIN_LAYER_EXCEPTIONS)

if(NOT TAVELIN_SOURCE_DIR)
  get_filename_component(TAVELIN_SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
endif()

set(problems 0)

file(GLOB folders LIST_DIRECTORIES true RELATIVE "${TAVELIN_SOURCE_DIR}/src"
  "${TAVELIN_SOURCE_DIR}/src/*")
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY "${TAVELIN_SOURCE_DIR}/src/${folder}")
    list(FIND TAVELIN_LAYERS "${folder}" level)
    if(level EQUAL -1)
      message("src/${folder}/ has no place in the layer order")
      math(EXPR problems "${problems} + 1")
    endif()
  endif()
endforeach()

foreach(folder IN LISTS TAVELIN_LAYERS)
  list(FIND TAVELIN_LAYERS "${folder}" level)
  file(GLOB files RELATIVE "${TAVELIN_SOURCE_DIR}"
    "${TAVELIN_SOURCE_DIR}/src/${folder}/*.h" "${TAVELIN_SOURCE_DIR}/src/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${TAVELIN_SOURCE_DIR}/${file}" includes
      REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][a-z_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([a-z_]+/[^\">]*).*$" "\\1"
        header "${line}")
      string(REGEX REPLACE "/.*$" "" target "${header}")
      list(FIND TAVELIN_LAYERS "${target}" target_level)
      if(target_level GREATER level)
        list(FIND TAVELIN_LAYER_EXCEPTIONS "${file} ${header}" known)
        if(known EQUAL -1)
          message("${file} includes ${header}: ${target}/ is above ${folder}/")
          math(EXPR problems "${problems} + 1")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

# DEVELOPERS.md lists the layers as "N. `folder/` ...", from the bottom.
file(STRINGS "${TAVELIN_SOURCE_DIR}/DEVELOPERS.md" documented REGEX "^[0-9]+\\. `[a-z_]+/`")
set(documented_order)
foreach(line IN LISTS documented)
  string(REGEX REPLACE "^[0-9]+\\. `([a-z_]+)/`.*$" "\\1" folder "${line}")
  list(APPEND documented_order "${folder}")
endforeach()
if(NOT documented_order STREQUAL TAVELIN_LAYERS)
  message("DEVELOPERS.md names the layers ${documented_order}, the check ${TAVELIN_LAYERS}")
  math(EXPR problems "${problems} + 1")
endif()

if(problems GREATER 0)
  message(FATAL_ERROR "${problems} layer violation(s)")
endif()
