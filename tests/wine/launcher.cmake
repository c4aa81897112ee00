# The launcher's start-up road, splash dialog and run loop.

# Finding and answering the splash, boxes and the options dialog.
add_library(splash_test_support STATIC splash_test_support.cpp)
target_link_libraries(splash_test_support PUBLIC wine_harness)

# Tests that start Tarnwick.exe as a player would.
add_wine_test_program(launcher_e2e_tests
  launcher_e2e_test.cpp
  splash_e2e_test.cpp
  splash_resource_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/doubles/game_manager_record.cpp)
target_link_libraries(launcher_e2e_tests PRIVATE splash_test_support)
add_dependencies(launcher_e2e_tests PhysXLoader tarnwick_without_splash game_start_doubles)
add_wine_test(wine.launcher_e2e launcher_e2e_tests)

# The launcher without its dialog resources: its splash cannot be created.
add_executable(tarnwick_without_splash WIN32 ${PROJECT_SOURCE_DIR}/launcher/win_main.cpp)
tarnwick_product_target(tarnwick_without_splash)
tarnwick_windows_module(tarnwick_without_splash)
target_link_libraries(tarnwick_without_splash PRIVATE tarnwick_app tarnwick_manifest)
set_target_properties(tarnwick_without_splash PROPERTIES
  OUTPUT_NAME TarnwickWithoutSplash
  RUNTIME_OUTPUT_DIRECTORY ${TARNWICK_TEST_BIN_DIR})

# Tests that drive the launcher's code inside the test process.
add_wine_test_program(launcher_inprocess_tests
  launcher_object_test.cpp
  run_loop_test.cpp
  splash_dialog_test.cpp
  test_dialogs.rc)
target_include_directories(launcher_inprocess_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(launcher_inprocess_tests PRIVATE tarnwick_app tarnwick_resources splash_test_support)
add_dependencies(launcher_inprocess_tests PhysXLoader)
add_wine_test(wine.launcher_inprocess launcher_inprocess_tests)
