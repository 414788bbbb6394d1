# Runs the desktop launcher once and checks its exit code and log.
#   -DJAVA=... -DJAR=... -DLIBRARY=... -DWORK=<folder> -DARGS=<;-list>
#   -DEXPECT_RC=<n> -DEXPECT=<;-list of texts the log must hold>
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/host.properties "writableFolder=${WORK}/files/\n")
if(SCRIPT_TEXT)
  string(REPLACE "|" "\n" script "${SCRIPT_TEXT}")
  file(WRITE ${WORK}/input.txt "${script}\n")
  list(APPEND ARGS --script ${WORK}/input.txt)
endif()
execute_process(
  COMMAND ${JAVA} -cp ${JAR} com.tarnwick.gildmarchapp.HostLauncher
          --library ${LIBRARY} --settings ${WORK}/host.properties --log ${WORK}/host.log ${ARGS}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
set(LOG_FILE ${WORK}/host.log)
set(WHAT launcher)
include(${CMAKE_CURRENT_LIST_DIR}/CheckHostLog.cmake)
