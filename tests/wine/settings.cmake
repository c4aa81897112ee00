# Settings file, first-run choice and display-mode test.

# Tests that drive the settings code inside the test process.
add_wine_test_program(settings_inprocess_tests settings_inprocess_test.cpp)
target_link_libraries(settings_inprocess_tests PRIVATE tarnwick_app)
add_wine_test(wine.settings_inprocess settings_inprocess_tests)

# Tests that start Tarnwick.exe without a settings file, as on a player's first run.
add_wine_test_program(settings_e2e_tests settings_e2e_test.cpp)
add_wine_test(wine.settings_e2e settings_e2e_tests)
