# Included by the run scripts: checks the exit code of what ran and the texts
# the host's log must hold.
#   LOG_FILE, WHAT (what ran, for the message), rc, EXPECT_RC, EXPECT, out, err
set(log "")
if(EXISTS ${LOG_FILE})
  file(READ ${LOG_FILE} log)
endif()
if(NOT rc EQUAL EXPECT_RC)
  message(FATAL_ERROR "${WHAT} exit ${rc}, expected ${EXPECT_RC}\nlog:\n${log}\nstdout:\n${out}\nstderr:\n${err}")
endif()
foreach(text IN LISTS EXPECT)
  string(FIND "${log}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the log lacks \"${text}\"\nlog:\n${log}\nstderr:\n${err}")
  endif()
endforeach()
