# Builds the link check of each floor of tests/fixtures/floors/link: the bottom and top floors
# link, the middle one, which calls the top one through a declaration of its own, fails and the
# linker names the call.
#
#   cmake -DQOR_SOURCE_DIR=<repository> -DWORK_DIR=<folder> -DGENERATOR=<generator>
#         -DCXX=<compiler> [-DLAUNCHER=<compiler launcher>] -P tests/cmake/FloorLinkCheckTest.cmake
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${QOR_SOURCE_DIR}/tests/fixtures/floors/link -B ${WORK_DIR}
          -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER}
          -DQOR_SOURCE_DIR=${QOR_SOURCE_DIR}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the fixture does not configure:\n${output}")
endif()

foreach(floor bottom top)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR} --target floor_link_fixture_${floor}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the ${floor} floor's link check failed on calls that are allowed:\n${output}")
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR} --target floor_link_fixture_middle
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "the middle floor's link check linked a call up to the top floor")
endif()
if(NOT output MATCHES "undefined reference to [^\n]*TopFloorAnswer\\(\\)")
  message(FATAL_ERROR "the middle floor's link check failed without naming the call:\n${output}")
endif()
