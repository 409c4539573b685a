# The machinery of whole-game tests and fuzzers: the watched headless machine, the invariant
# watch on every move, the random player, the key typing of moves. Included by the reliability
# tests and by the fuzz targets, whichever comes first defines it.
if(NOT TARGET orvak_play_harness)
    add_library(orvak_play_harness STATIC
        ${CMAKE_CURRENT_LIST_DIR}/harness/game_watch.cpp
        ${CMAKE_CURRENT_LIST_DIR}/harness/key_stream_player.cpp
        ${CMAKE_CURRENT_LIST_DIR}/harness/move_keys.cpp
        ${CMAKE_CURRENT_LIST_DIR}/harness/random_player.cpp
        ${CMAKE_CURRENT_LIST_DIR}/harness/screen_check.cpp
        ${CMAKE_CURRENT_LIST_DIR}/harness/watched_backend.cpp)
    target_include_directories(orvak_play_harness PUBLIC ${CMAKE_CURRENT_LIST_DIR}/harness
                                                     ${PROJECT_SOURCE_DIR}/tests/support)
    target_link_libraries(orvak_play_harness PUBLIC orvak_game orvak_headless orvak_invariants)
endif()
