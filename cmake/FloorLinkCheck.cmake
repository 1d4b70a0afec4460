# A floor's link check: a program of the floor's library whole (every object in it, used or not)
# and of the floors below it, which the library links, and nothing above. A call up to a higher
# floor through a declaration of the floor's own leaves an undefined reference and fails the
# build; calls up through a callback or an interface the higher floor installs name no symbol of
# it and link.
#
#   qor_floor_link_check(<floor library> [<sources that hold main()>])
function(qor_floor_link_check library)
  set(sources ${ARGN})
  if(NOT sources)
    if(NOT TARGET floor_link_main)
      file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/floor_link_main.cpp CONTENT "int main() { return 0; }\n")
      add_library(floor_link_main OBJECT ${CMAKE_CURRENT_BINARY_DIR}/floor_link_main.cpp)
    endif()
    set(sources $<TARGET_OBJECTS:floor_link_main>)
  endif()
  add_executable(floor_link_${library} ${sources})
  target_link_libraries(floor_link_${library} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
endfunction()
