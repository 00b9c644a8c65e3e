# Writes content/config/Version.json from the project's version and the git commit; run at
# every build (cmake -P) so that a new commit shows without configuring again. Without git, or
# outside a checkout, the branch is "local" and the commit "unknown". The file is rewritten
# only when its text changes, by a rename, so builds running side by side never see half of it.
#
#   cmake -DMAJOR=0 -DMINOR=1 -DBUILD=0 -DGIT=/usr/bin/git -DSOURCE_DIR=... -DOUTPUT=... -P VersionData.cmake
foreach(number MAJOR MINOR BUILD)
  if(NOT ${number} MATCHES "^[0-9]+$")
    set(${number} 0)
  endif()
endforeach()

set(branch "local")
set(commit "unknown")
if(GIT)
  execute_process(COMMAND "${GIT}" rev-parse --short HEAD WORKING_DIRECTORY "${SOURCE_DIR}"
                  OUTPUT_VARIABLE head RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET)
  if(NOT failed AND head)
    set(commit "${head}")
    execute_process(COMMAND "${GIT}" rev-parse --abbrev-ref HEAD WORKING_DIRECTORY "${SOURCE_DIR}"
                    OUTPUT_VARIABLE name RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET)
    # A detached checkout names no branch.
    if(NOT failed AND name AND NOT name STREQUAL "HEAD")
      set(branch "${name}")
    endif()
  endif()
endif()
# Only characters that need no escaping in JSON.
string(REGEX REPLACE "[^A-Za-z0-9._/-]" "_" branch "${branch}")
string(REGEX REPLACE "[^A-Za-z0-9]" "_" commit "${commit}")

set(text "{\n  \"VersionMajor\": ${MAJOR},\n  \"VersionMinor\": ${MINOR},\n  \"VersionBuild\": ${BUILD},\n  \"CloudBuildNumber\": 0,\n  \"Branch\": \"${branch}\",\n  \"CommitId\": \"${commit}\"\n}\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
string(RANDOM LENGTH 8 suffix)
set(temporary "${OUTPUT}.${suffix}.tmp")
file(WRITE "${temporary}" "${text}")
file(RENAME "${temporary}" "${OUTPUT}")
