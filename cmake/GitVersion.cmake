# Writes OUT with the version the runner prints: the project's version and, in a git
# checkout, `git describe` after a '+'. Run at every build; the file changes only when the
# text does, so nothing rebuilds for nothing.
set(text "${VERSION}")
find_program(GIT git)
if(GIT AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" describe --always --dirty
    OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(NOT failed AND described)
    set(text "${VERSION}+${described}")
  endif()
endif()
set(content "#pragma once\n#define LUMISETTE_VERSION \"${text}\"\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL content)
  file(WRITE "${OUT}" "${content}")
endif()
