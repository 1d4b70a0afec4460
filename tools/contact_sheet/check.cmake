# Runs the contact sheet tool and checks that it wrote its picture (the ctest ContactSheet).
# Variables: TOOL, RESOURCES, MANIFEST, OUTPUT.
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${TOOL} ${RESOURCES} ${MANIFEST} ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "qorcontact failed (${result})")
endif()
if(NOT EXISTS ${OUTPUT})
  message(FATAL_ERROR "no contact sheet at ${OUTPUT}")
endif()
file(SIZE ${OUTPUT} size)
if(size LESS 1000)
  message(FATAL_ERROR "the contact sheet ${OUTPUT} is only ${size} bytes")
endif()
