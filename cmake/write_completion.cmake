# Run by the build as `cmake -DPROGRAM=... -DSHELL=... -DOUTPUT=... -P write_completion.cmake`:
# writes the built program's completion script for SHELL to OUTPUT, whole or not at all.
execute_process(COMMAND "${PROGRAM}" completion "${SHELL}" OUTPUT_FILE "${OUTPUT}.part"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}.part")
  message(FATAL_ERROR "${PROGRAM} completion ${SHELL}: ${status}")
endif()
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
