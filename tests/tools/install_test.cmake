# Installs the build into a fresh folder and checks that it is complete:
# the program and its tools with the data folder beside them, a launcher the
# desktop accepts, that zynor-cytat finds the collection beside itself, and,
# when the program is built, that it starts from there and keeps running.
# Arguments: BUILD_DIR, DATA_DIR (the data folder's source), PREFIX, START (ON
# when the program is built).
function(fail)
  message(FATAL_ERROR ${ARGN})
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  fail("cmake --install failed (${status}):\n${output}")
endif()

# Every file of the data folder, the template and help page among them.
file(GLOB_RECURSE expected RELATIVE "${DATA_DIR}/.." "${DATA_DIR}/*")
list(APPEND expected
  zynor-cytat
  zynor-powiadom
  zynor-import
  dane/cytaty/cytaty.dbc
  dane/cytaty/tematy.txt
  share/applications/zynor.desktop
  share/icons/hicolor/scalable/apps/zynor.svg)
if(START)
  list(APPEND expected zynor)
endif()
foreach(path ${expected})
  if(NOT EXISTS "${PREFIX}/${path}")
    fail("missing after install: ${PREFIX}/${path}")
  endif()
endforeach()
foreach(file cytaty.dbc tematy.txt)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
    "${BUILD_DIR}/dane/cytaty/${file}" "${PREFIX}/dane/cytaty/${file}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    fail("the installed ${file} differs from the built one")
  endif()
endforeach()

# Started from elsewhere, zynor-cytat counts the installed collection.
execute_process(COMMAND "${PREFIX}/zynor-cytat" -c WORKING_DIRECTORY "${PREFIX}/.."
  RESULT_VARIABLE status OUTPUT_VARIABLE beside ERROR_VARIABLE error)
execute_process(COMMAND "${PREFIX}/zynor-cytat" -c -f "${PREFIX}/dane/cytaty/cytaty.dbc"
  OUTPUT_VARIABLE named)
if(NOT status EQUAL 0 OR NOT beside STREQUAL named OR NOT beside MATCHES "^[1-9][0-9]*\n$")
  fail("the installed zynor-cytat does not find its collection (${status}): ${beside} ${error}")
endif()

set(launcher "${PREFIX}/share/applications/zynor.desktop")
execute_process(COMMAND desktop-file-validate "${launcher}"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0 OR output MATCHES "error|warning")
  fail("desktop-file-validate rejects the launcher (${status}):\n${output}")
endif()
# The prefix holds a space, so the program's path must be quoted.
file(STRINGS "${launcher}" exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=\"${PREFIX}/zynor\"")
  fail("the launcher does not start the installed program: ${exec}")
endif()

if(START)
  # Still running after 2 s, so timeout ends it with status 124; an earlier end
  # is a crash or a start-up that gave up.
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen
      timeout -k 5 2 "${PREFIX}/zynor"
    WORKING_DIRECTORY "${PREFIX}/.."
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 124)
    fail("the installed program did not keep running (status ${status}):\n${output}")
  endif()
endif()
