# The machinery of whole-game fuzzers and tests: the watched headless machine, the invariant
# watch on every move, the random player, the key typing of moves. Included by the reliability
# tests and by the fuzz targets, whichever comes first defines it.
if(NOT TARGET orvak_play_harness)
    add_library(orvak_play_harness STATIC
        ${CMAKE_CURRENT_LIST_DIR}/game_watch.cpp
        ${CMAKE_CURRENT_LIST_DIR}/key_stream_player.cpp
        ${CMAKE_CURRENT_LIST_DIR}/move_keys.cpp
        ${CMAKE_CURRENT_LIST_DIR}/random_player.cpp
        ${CMAKE_CURRENT_LIST_DIR}/screen_check.cpp
        ${CMAKE_CURRENT_LIST_DIR}/watched_backend.cpp)
    target_include_directories(orvak_play_harness PUBLIC ${CMAKE_CURRENT_LIST_DIR})
    target_link_libraries(orvak_play_harness PUBLIC orvak_game orvak_headless orvak_rules)
endif()
