# Windows version test, single-instance guard and Media Center relaunch.

# The guard inside the test process.
add_wine_test_program(single_instance_tests single_instance_test.cpp)
target_link_libraries(single_instance_tests PRIVATE tarnwick_app tarnwick_resources)
add_wine_test(wine.single_instance single_instance_tests)

# Takes the place of %SystemRoot%\ehome\ehshell.exe and records each start.
add_executable(media_center_shell_stand_in WIN32 media_center_shell_stand_in.cpp)
target_compile_options(media_center_shell_stand_in PRIVATE -Wall -Wextra)
target_link_options(media_center_shell_stand_in PRIVATE -static -municode)
set_target_properties(media_center_shell_stand_in PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TARNWICK_TEST_BIN_DIR})

# Tarnwick.exe started as a player starts it.
add_wine_test_program(startup_checks_e2e_tests startup_checks_e2e_test.cpp)
target_link_libraries(startup_checks_e2e_tests PRIVATE splash_test_support)
add_dependencies(startup_checks_e2e_tests PhysXLoader media_center_shell_stand_in)
add_wine_test(wine.startup_checks_e2e startup_checks_e2e_tests)

# The box of a second start once more, for a German user with "Default OS" in the settings.
add_wine_test(wine.startup_checks_e2e.german startup_checks_e2e_tests
  --gtest_filter=SingleInstance.SecondStartWithoutGameWindowSaysSoAndEnds)
set_property(TEST wine.startup_checks_e2e.german APPEND PROPERTY ENVIRONMENT LC_ALL=de_DE.UTF-8)
