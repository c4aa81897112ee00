# The launcher's start-up road, splash dialog and run loop.

# Tests that start Tarnwick.exe as a player would.
add_wine_test_program(launcher_e2e_tests launcher_e2e_test.cpp)
add_wine_test(wine.launcher_e2e launcher_e2e_tests)

# Tests that drive the launcher's code inside the test process.
add_wine_test_program(launcher_inprocess_tests launcher_object_test.cpp)
target_link_libraries(launcher_inprocess_tests PRIVATE tarnwick_app tarnwick_resources)
add_wine_test(wine.launcher_inprocess launcher_inprocess_tests)
