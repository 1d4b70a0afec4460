# Runs the floor check on a small tree that breaks every rule once (and keeps one allowed
# include) and compares its report with the expected one, line by line.
#
#   cmake -DQOR_SOURCE_DIR=<repository> -P tests/cmake/CheckFloorsTest.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} -DQOR_SOURCE_DIR=${QOR_SOURCE_DIR}/tests/fixtures/floors
          -P ${QOR_SOURCE_DIR}/cmake/CheckFloors.cmake
  RESULT_VARIABLE result ERROR_VARIABLE report OUTPUT_QUIET)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with broken floors")
endif()
string(REGEX MATCHALL "\n    [^\n]+" lines "${report}")
list(TRANSFORM lines STRIP)
set(expected
  "engine/gui/QCHigh.h: includes <SDL.h> outside engine/platform"
  "engine/platform/QCLow.cpp (floor 2): includes engine/gui/QCHigh.h of a higher floor (5)"
  "engine/shell/QORLoop.cpp (floor 7): includes game/gameplay/gcA.h of a higher floor (10)"
  "engine/shell/QORLoop.cpp: includes test or tool code tests/support/QCManualClock.h"
  "game/tools/gcStray.h: game/ folder that is no floor"
  "include cycle: engine/gui/QCHigh -> engine/platform/QCLow -> engine/gui/QCHigh"
  "include cycle: game/gameplay/gcA -> game/gameplay/gcB -> game/gameplay/gcA")
if(NOT lines STREQUAL expected)
  list(JOIN lines "\n  " got)
  message(FATAL_ERROR "unexpected report:\n  ${got}")
endif()
