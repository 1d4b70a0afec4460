# The floors of the engine and the game, bottom first. Each floor whose folder holds code is one
# static library that links only the floor below it (and so every lower one): in its link check
# (cmake/FloorLinkCheck.cmake) a call from a lower floor to a higher one does not link. A folder
# without code is skipped by the chain.
set(QOR_ENGINE_FLOORS core platform resources graphics gui services shell)
set(QOR_GAME_FLOORS gameplay app screens)

# Adds the library of one floor on top of `below` (empty for the first) and sets `top` in the
# caller to the new library, or to `below` when the folder holds no code.
function(qor_floor target folder below top)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    set(${top} ${below} PARENT_SCOPE)
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${target} PUBLIC ${below})
  set(${top} ${target} PARENT_SCOPE)
endfunction()

function(qor_link_engine)
  # A folder of code that is no floor would silently stay out of every program.
  file(GLOB folders LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/engine ${PROJECT_SOURCE_DIR}/engine/*)
  foreach(folder IN LISTS folders)
    file(GLOB code ${PROJECT_SOURCE_DIR}/engine/${folder}/*.cpp)
    if(code AND NOT folder IN_LIST QOR_ENGINE_FLOORS)
      message(FATAL_ERROR "engine/${folder} holds code but is no floor: add it to QOR_ENGINE_FLOORS")
    endif()
  endforeach()
  set(below "")
  foreach(floor IN LISTS QOR_ENGINE_FLOORS)
    qor_floor(qor_${floor} engine/${floor} "${below}" below)
  endforeach()
  target_link_libraries(qor_core PUBLIC PkgConfig::PUGIXML Threads::Threads)
  # Only the platform folder sees SDL, GL and AL; the others reach them through it.
  target_link_libraries(qor_platform PRIVATE PkgConfig::SDL2 PkgConfig::EPOXY
    PkgConfig::OPENAL PkgConfig::VORBISFILE)
  target_link_libraries(qor_resources PRIVATE PkgConfig::MINIZIP PkgConfig::LZO2 PkgConfig::ZLIB)
  add_library(qor_engine INTERFACE)
  target_link_libraries(qor_engine INTERFACE ${below})
  # main() is the shell's, but only executables that start the engine take it.
  add_library(qor_main OBJECT ${PROJECT_SOURCE_DIR}/engine/shell/main.cpp)
  target_link_libraries(qor_main PUBLIC qor_engine)
endfunction()

# Sets QOR_GAME_LIBRARIES in the caller: the game's libraries, bottom first.
function(qor_link_game)
  set(below qor_engine)
  set(libraries "")
  foreach(floor IN LISTS QOR_GAME_FLOORS)
    qor_floor(game_${floor} game/${floor} "${below}" below)
    if(TARGET game_${floor})
      list(APPEND libraries game_${floor})
    endif()
  endforeach()
  set(QOR_GAME_LIBRARIES ${libraries} PARENT_SCOPE)
  # The game starts from its application folder; until that exists there is nothing to run.
  if(NOT TARGET game_app)
    return()
  endif()
  # The game registers itself from static initialisers: its objects go straight into the executable.
  add_executable(nonogram $<TARGET_OBJECTS:qor_main>)
  target_link_libraries(nonogram PRIVATE -Wl,--whole-archive ${libraries} -Wl,--no-whole-archive qor_engine)
endfunction()
