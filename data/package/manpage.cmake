# Writes a tool's manual page from its --help and --version with help2man,
# compressed without a time stamp. With LOCALE (pl_PL.UTF-8) the page is
# written in that language: help2man's own headings and the tool's output
# both follow it. A machine without that locale gets one made for the run
# with localedef; where that fails too, the headings stay in English.
# Arguments: HELP2MAN, TOOL (its path), NAME, SUMMARY, VERSION, OUTPUT (the
# .1 file; OUTPUT.gz is written), LOCALE (optional), WORK (a folder for the
# made locale).
set(environment)
set(locale_option)
if(LOCALE)
  set(locale_option --locale=${LOCALE})
  execute_process(COMMAND locale -a OUTPUT_VARIABLE installed ERROR_QUIET)
  string(REPLACE "UTF-8" "utf8" installed_name "${LOCALE}")
  if(NOT installed MATCHES "(^|\n)${installed_name}(\n|$)")
    string(REGEX MATCH "^[^.]+" language "${LOCALE}")
    file(MAKE_DIRECTORY "${WORK}")
    execute_process(COMMAND localedef -i ${language} -f UTF-8 "${WORK}/${LOCALE}"
      RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    if(status EQUAL 0)
      set(environment LOCPATH=${WORK})
    else()
      message(WARNING "no ${LOCALE} locale: the headings of ${NAME}'s manual page stay in English")
    endif()
  endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment}
    ${HELP2MAN} --no-info --no-discard-stderr --section=1 ${locale_option}
    --version-string=${VERSION} --name=${SUMMARY} --output=${OUTPUT} ${TOOL}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man failed for ${NAME} (${status})")
endif()
execute_process(COMMAND gzip -9nf ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed for ${OUTPUT}")
endif()
