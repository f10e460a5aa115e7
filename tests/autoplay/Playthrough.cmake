# Plays LEVELS levels in each environment from a fresh install: the run must end with exit code 0
# (a sanitizer's report at exit or a failed report write counts as a failure) and print that every
# one of the PLAYED levels was won.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${PINECREST} --autoplay --levels ${LEVELS} --seed 1 --data ${DATA}
                        --report ${DATA}/report.json
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the playthrough failed (exit ${rc}):\n${err}")
endif()
if(NOT out MATCHES "${PLAYED} played, ${PLAYED} won, 0 lost")
  message(FATAL_ERROR "expected ${PLAYED} levels played and won")
endif()
if(NOT EXISTS ${DATA}/report.json)
  message(FATAL_ERROR "no JSON report at ${DATA}/report.json")
endif()
