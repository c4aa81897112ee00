# Game start: game-manager library, start-up modes, status window.

# The game start inside the test process, on Launchers made with the command text under
# test, and the plug-in records' conversion into other code pages. Options::OnDepotMode
# is wrapped at link time so that the test sees the depot call.
add_wine_test_program(game_start_inprocess_tests
  game_start_inprocess_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/doubles/game_manager_record.cpp
  ${PROJECT_SOURCE_DIR}/tests/doubles/program_file.cpp
  ${PROJECT_SOURCE_DIR}/tests/doubles/version_block_bytes.cpp)
target_link_libraries(game_start_inprocess_tests PRIVATE tarnwick_app tarnwick_resources)
target_link_options(game_start_inprocess_tests PRIVATE -Wl,--wrap=_ZN7Options11OnDepotModeEii)
add_dependencies(game_start_inprocess_tests game_start_doubles demo_game)
add_wine_test(wine.game_start_inprocess game_start_inprocess_tests)

# Tarnwick.exe started as a player starts it, with the game-manager library under test.
add_wine_test_program(game_start_e2e_tests
  game_start_e2e_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/doubles/game_manager_record.cpp
  ${PROJECT_SOURCE_DIR}/tests/doubles/version_block_bytes.cpp)
target_link_libraries(game_start_e2e_tests PRIVATE tarnwick_logic)
add_dependencies(game_start_e2e_tests game_start_doubles demo_game)
add_wine_test(wine.game_start_e2e game_start_e2e_tests)
