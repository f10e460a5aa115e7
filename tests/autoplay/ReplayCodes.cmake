# Plays LEVELS levels from a fresh install with the codes printed, then replays each code in a
# fresh engine: every one must come out identical (exit code 0); one of them read from a file.
# Then one code is replayed against a copy of the assets in which its level was moved: it must
# fail with the level named and exit code 1. A broken code is refused (exit code 2).
if(NOT LEVELS)
  set(LEVELS 10)
endif()
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${PINECREST} --autoplay --levels ${LEVELS} --codes --data ${DATA}
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the playthrough failed (${rc}):\n${out}")
endif()
string(REGEX MATCHALL "PFR1-[A-Za-z0-9_-]+" codes "${out}")
list(LENGTH codes count)
if(NOT count EQUAL LEVELS)
  message(FATAL_ERROR "expected ${LEVELS} replay codes, got ${count}:\n${out}")
endif()
foreach(code ${codes})
  execute_process(COMMAND ${PINECREST} --replay ${code} OUTPUT_VARIABLE replay RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT replay MATCHES "identical to the recording")
    message(FATAL_ERROR "a code did not replay identically (${rc}):\n${replay}")
  endif()
endforeach()

list(GET codes 0 first)
file(WRITE ${DATA}/level-1.code "${first}\n")
execute_process(COMMAND ${PINECREST} --replay-file ${DATA}/level-1.code
                OUTPUT_VARIABLE replay RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT replay MATCHES "moving targets level 1: .*identical to the recording")
  message(FATAL_ERROR "the code read from a file did not replay identically (${rc}):\n${replay}")
endif()

# The same code against assets in which level 1's group stands 10 cm higher.
file(COPY ${ASSETS}/ DESTINATION ${DATA}/changed-assets)
set(scene ${DATA}/changed-assets/scenes/2-moving-targets.json)
file(READ ${scene} text)
set(before "{\"name\": \"Level1\", \"template\": \"levels/ground-01\", \"active\": false, \"position\": [0, 1.6, 0]}")
string(FIND "${text}" "${before}" at)
if(at LESS 0)
  message(FATAL_ERROR "level 1's entry was not found in ${scene}")
endif()
string(REPLACE "${before}" "{\"name\": \"Level1\", \"template\": \"levels/ground-01\", \"active\": false, \"position\": [0, 1.7, 0]}" text "${text}")
file(WRITE ${scene} "${text}")
execute_process(COMMAND ${PINECREST} --replay ${first} --assets ${DATA}/changed-assets
                OUTPUT_VARIABLE replay ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 1 OR NOT err MATCHES
   "the content of moving targets level 1 changed since the code was made \\(code [0-9a-f]+, this build [0-9a-f]+\\)")
  message(FATAL_ERROR "a changed level was not refused clearly (${rc}):\n${err}${replay}")
endif()

execute_process(COMMAND ${PINECREST} --replay PFR1-not*a*code ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 2 OR NOT err MATCHES "bad replay code: character 9")
  message(FATAL_ERROR "a broken code was not refused clearly (${rc}): ${err}")
endif()
execute_process(COMMAND ${PINECREST} --replay-file ${DATA}/no-such.code ERROR_VARIABLE err
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 2 OR NOT err MATCHES "cannot read the replay file")
  message(FATAL_ERROR "a missing code file was not reported (${rc}): ${err}")
endif()
