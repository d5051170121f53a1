# cmake -DBUILD_DIR=... -DPREFIX=... -DEXAMPLES_DIR=... -P install_layout.cmake
# Installs the build into PREFIX (emptied first) and checks that exactly the
# program, its help file, readme.doc, the demonstration file, the stroked
# fonts' acknowledgement, the examples and the man page land there.
# PREFIX-link/quorix is then a symbolic link to the installed program, as a
# user's ~/bin link would be.
file(REMOVE_RECURSE "${PREFIX}" "${PREFIX}-link")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${output}")
endif()

set(expected bin/quorix share/man/man1/quorix.1 share/quorix/quorix.hlp share/quorix/readme.doc
             share/quorix/quorix.dem
             share/quorix/HERSHEY_README)
file(GLOB_RECURSE examples RELATIVE "${EXAMPLES_DIR}" "${EXAMPLES_DIR}/*")
foreach(f IN LISTS examples)
  list(APPEND expected share/quorix/examples/${f})
endforeach()
list(SORT expected)

file(GLOB_RECURSE installed RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT installed)
if(NOT installed STREQUAL expected)
  string(REPLACE ";" "\n  " expected "${expected}")
  string(REPLACE ";" "\n  " installed "${installed}")
  message(FATAL_ERROR "installed files differ.\nexpected:\n  ${expected}\ninstalled:\n  ${installed}")
endif()
execute_process(COMMAND "${PREFIX}/bin/quorix" --version RESULT_VARIABLE status OUTPUT_VARIABLE version)
if(NOT status EQUAL 0 OR NOT version MATCHES "^QUORIX")
  message(FATAL_ERROR "the installed program does not run: ${status} ${version}")
endif()
file(MAKE_DIRECTORY "${PREFIX}-link")
file(CREATE_LINK "${PREFIX}/bin/quorix" "${PREFIX}-link/quorix" SYMBOLIC)
