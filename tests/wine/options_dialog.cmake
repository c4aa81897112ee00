# Options dialog.

# Reading and working the options dialog, in the test's process or in a launcher.
add_library(options_dialog_test_support STATIC options_dialog_test_support.cpp)
target_link_libraries(options_dialog_test_support PUBLIC wine_harness)

# Tests that show the dialog inside the test process, on its own and from the run loop.
add_wine_test_program(options_dialog_inprocess_tests
  options_dialog_test.cpp
  options_run_loop_test.cpp)
target_link_libraries(options_dialog_inprocess_tests PRIVATE
  tarnwick_app tarnwick_resources splash_test_support options_dialog_test_support)
add_dependencies(options_dialog_inprocess_tests PhysXLoader)
add_wine_test(wine.options_dialog_inprocess options_dialog_inprocess_tests --gtest_filter=-GermanInterface*)
# Wine gives the interface language from the Unix side's LC_ALL.
add_wine_test(wine.options_dialog_german_interface options_dialog_inprocess_tests
  --gtest_filter=GermanInterface*)
set_property(TEST wine.options_dialog_german_interface APPEND PROPERTY ENVIRONMENT LC_ALL=de_DE.UTF-8)

# Tests that start Tarnwick.exe and work its options dialog as a player would.
add_wine_test_program(options_dialog_e2e_tests options_dialog_e2e_test.cpp)
target_link_libraries(options_dialog_e2e_tests PRIVATE splash_test_support options_dialog_test_support)
add_dependencies(options_dialog_e2e_tests PhysXLoader)
add_wine_test(wine.options_dialog_e2e options_dialog_e2e_tests)
