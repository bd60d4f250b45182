# Runs PROGRAM (under EMULATOR, its arguments separated by |, when set) and requires exit status
# 0, an empty standard error and a standard output equal to the file EXPECTED, byte for byte.
# Any other output is kept in ACTUAL, to be reviewed and, when right, copied to EXPECTED.
string(REPLACE "|" ";" emulator "${EMULATOR}")
execute_process(COMMAND ${emulator} ${PROGRAM}
                RESULT_VARIABLE status
                OUTPUT_VARIABLE actual
                ERROR_VARIABLE errors)
set(problems)
if(NOT status STREQUAL "0")
  string(APPEND problems "exit status ${status}, expected 0\n")
endif()
if(NOT errors STREQUAL "")
  string(APPEND problems "standard error:\n${errors}")
endif()
if(NOT EXISTS ${EXPECTED})
  file(WRITE ${ACTUAL} "${actual}")
  string(APPEND problems "no expected report ${EXPECTED}; the standard output is in ${ACTUAL}\n")
else()
  file(READ ${EXPECTED} expected)
  if(actual STREQUAL expected)
    file(REMOVE ${ACTUAL})
  else()
    file(WRITE ${ACTUAL} "${actual}")
    string(APPEND problems "standard output differs from ${EXPECTED}; it is in ${ACTUAL}\n")
    find_program(diff_program diff)
    if(diff_program)
      execute_process(COMMAND ${diff_program} -u ${EXPECTED} ${ACTUAL})
    endif()
  endif()
endif()
if(problems)
  message(FATAL_ERROR "${PROGRAM}:\n${problems}")
endif()
