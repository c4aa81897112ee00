# Binding of LocalisedStrings.dll and the language it selects.

# Stand-ins for the library, in tests/bin: one that records the language selections and
# one that exports GetStringById alone.
foreach(double IN ITEMS recorder id_only)
  if(double STREQUAL "recorder")
    set(name LocalisedStringsRecorder)
  else()
    set(name LocalisedStringsIdOnly)
  endif()
  add_library(localised_strings_${double} SHARED
    localised_strings_double.cpp
    localised_strings_${double}.def
    ${PROJECT_SOURCE_DIR}/localised_strings/text_tables.cpp)
  target_include_directories(localised_strings_${double} PRIVATE ${PROJECT_SOURCE_DIR})
  tarnwick_windows_module(localised_strings_${double})
  set_target_properties(localised_strings_${double} PROPERTIES
    OUTPUT_NAME ${name}
    PREFIX ""
    RUNTIME_OUTPUT_DIRECTORY ${TARNWICK_TEST_BIN_DIR})
endforeach()

add_wine_test_program(localisation_tests localisation_test.cpp)
target_link_libraries(localisation_tests PRIVATE tarnwick_app splash_test_support)
add_dependencies(localisation_tests PhysXLoader localised_strings_recorder localised_strings_id_only)
add_wine_test(wine.localisation localisation_tests --gtest_filter=-GermanInterface.*)
# Wine gives the interface language from the Unix side's LC_ALL, to the test program and
# to the launcher it starts.
add_wine_test(wine.localisation_german_interface localisation_tests --gtest_filter=GermanInterface.*)
set_property(TEST wine.localisation_german_interface APPEND PROPERTY ENVIRONMENT LC_ALL=de_DE.UTF-8)
