# Plays the game once through scripts/play (game server, social network and
# host) in a folder of its own, so every run starts from an empty database,
# and checks the host's log.
#   -DROOT=<source tree> -DBUILD=<build folder> -DWORK=<folder> -DARGS=<;-list>
#   -DSCRIPT_TEXT=<input script, lines split by |> -DEXPECT=<texts the log must hold, split by |>
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# scripts/play finds the server and the host below the folder it is given.
file(CREATE_LINK ${BUILD}/server ${WORK}/server SYMBOLIC)
file(CREATE_LINK ${BUILD}/host ${WORK}/host SYMBOLIC)
string(REPLACE "|" "\n" script "${SCRIPT_TEXT}")
string(REPLACE "|" ";" EXPECT "${EXPECT}")
file(WRITE ${WORK}/input.txt "${script}\n")
execute_process(
  COMMAND ${ROOT}/scripts/play ${WORK} ${ARGS} --script ${WORK}/input.txt
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
set(LOG_FILE ${WORK}/play/host.log)
set(WHAT play)
set(EXPECT_RC 0)
include(${CMAKE_CURRENT_LIST_DIR}/CheckHostLog.cmake)
