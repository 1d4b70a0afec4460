# Runs the floor check on a small tree that breaks every rule, in every spelling of an include
# (quoted, angled, relative, spaced), keeps a few allowed includes, and compares its report with
# the expected one, line by line.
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
  "engine/core/QCCore.hpp (floor 1): includes engine/graphics/QCSprite.h of a higher floor (4)"
  "engine/gui/QCHigh.h: includes <SDL.h> outside engine/platform"
  "engine/platform/QCAngled.cpp: includes test or tool code benchmarks/QCBench.h, written <benchmarks/QCBench.h>"
  "engine/platform/QCAngled.cpp (floor 2): includes engine/gui/QCHigh.h of a higher floor (5), written <engine/gui/QCHigh.h>"
  "engine/platform/QCAngled.cpp (floor 2): includes game/app/gcGame.h of a higher floor (11), written <game/app/gcGame.h>"
  "engine/platform/QCLow.cpp (floor 2): includes engine/gui/QCHigh.h of a higher floor (5)"
  "engine/platform/QCRelative.cpp (floor 2): includes game/screens/gcBoard.h of a higher floor (12), written \"../../game/screens/gcBoard.h\""
  "engine/platform/QCRelative.cpp (floor 2): includes engine/gui/QCHigh.h of a higher floor (5), written \"../gui/QCHigh.h\""
  "engine/platform/QCSpaced.cpp (floor 2): includes engine/gui/QCHigh.h of a higher floor (5)"
  "engine/platform/QCSpaced.cpp (floor 2): includes game/gameplay/gcPlay.h of a higher floor (10), written <game/gameplay/gcPlay.h>"
  "engine/platform/QCSpaced.cpp (floor 2): includes engine/services/QCStore.h of a higher floor (6)"
  "engine/shell/QOREscape.cpp: includes test or tool code tests/support/QCManualClock.h, written \"../../tests/support/QCManualClock.h\""
  "engine/shell/QOREscape.cpp: includes \"../../../outside.h\", which lies outside the repository"
  "engine/shell/QOREscape.cpp: includes \"/usr/include/stdio.h\", which lies outside the repository"
  "engine/shell/QOREscape.cpp: include the check cannot read: #include QOR_PLATFORM_HEADER"
  "engine/shell/QORLoop.cpp (floor 7): includes game/gameplay/gcA.h of a higher floor (10)"
  "engine/shell/QORLoop.cpp: includes test or tool code tests/support/QCManualClock.h"
  "game/gameplay/gcSound.cpp: includes <SDL2/SDL.h> outside engine/platform"
  "game/gameplay/gcSound.cpp: includes \"AL/al.h\" outside engine/platform"
  "game/tools/gcStray.h: game/ folder that is no floor"
  "include cycle: engine/gui/QCHigh -> engine/platform/QCLow -> engine/gui/QCHigh"
  "include cycle: game/gameplay/gcA -> game/gameplay/gcB -> game/gameplay/gcA"
  # Only the same-folder spellings "gcD.h" and "./gcC.h" close this one.
  "include cycle: game/app/gcC -> game/app/gcD -> game/app/gcC")
if(NOT lines STREQUAL expected)
  list(JOIN lines "\n  " got)
  message(FATAL_ERROR "unexpected report:\n  ${got}")
endif()
