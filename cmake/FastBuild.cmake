# How the build stays short on a two-core machine. The large header-only libraries (GoogleTest,
# CLI11, nlohmann-json, Qt's widgets) cost more to parse and compile than most of our files do,
# and each file of a program did it again: they are precompiled once per program, and the
# files of a program that use them most are compiled together in batches (unity builds). A file
# in a batch shares its anonymous namespace with the others: two files of one batch must not
# give a helper the same name.

set(ORVANTA_STD_HEADERS <algorithm> <chrono> <filesystem> <functional> <map> <memory>
    <optional> <string> <string_view> <vector>)

# Batches of a target's files, grouped by the folder each file lies in; the files named in
# ARGN stay alone (they share a helper's name with a file of their folder).
function(orvanta_batches_by_folder target)
  get_target_property(srcs ${target} SOURCES)
  foreach(src ${srcs})
    get_filename_component(name ${src} NAME)
    if(name IN_LIST ARGN)
      continue()
    endif()
    get_filename_component(folder ${src} DIRECTORY)
    get_filename_component(folder ${folder} NAME)
    set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${folder})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# The core's libraries: each in one batch.
foreach(lib orv_calendar orv_refdata orv_weekly orv_views orv_printing orv_export orv_words
            orv_points)
  set_target_properties(${lib} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
endforeach()
set_source_files_properties(
  ${CMAKE_SOURCE_DIR}/src/core/calendar/posix_rule.cpp  # C++17 alone
  ${CMAKE_SOURCE_DIR}/src/core/calendar/solar_terms.cpp
  ${CMAKE_SOURCE_DIR}/src/core/weekly/week_table.cpp
  # A program with a system added links its own registry in place of this one's object.
  ${CMAKE_SOURCE_DIR}/src/core/weekly/registry.cpp
  ${CMAKE_SOURCE_DIR}/src/core/views/point_selector.cpp
  TARGET_DIRECTORY orv_calendar PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

# The command line: CLI11 is header-only, and each file that builds a parser compiled all of its
# functions again (8 s a file). Two batches.
set_target_properties(orvanta_cli_objects PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 9)

# The tests: GoogleTest in every file, compiled at -O1 (the code under test keeps -O2).
set(ORVANTA_TEST_PCH ${ORVANTA_STD_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
foreach(t core_tests cli_tests app_tests sixth_system_tests)
  if(TARGET ${t})
    target_compile_options(${t} PRIVATE -O1)
  endif()
endforeach()
foreach(t core_tests cli_tests)
  target_precompile_headers(${t} PRIVATE ${ORVANTA_TEST_PCH} <nlohmann/json.hpp>)
endforeach()
# The core's tests in a batch per subsystem.
orvanta_batches_by_folder(core_tests solar_term_data_test.cpp opening_event_test.cpp)
# The command line's tests in three batches, chosen so that no two files of a batch share a
# helper's name.
set(ORVANTA_CLI_TEST_BATCHES
    "a:cli_plan_test cli_output_targets_test cli_solar_terms_test cli_boundaries_test cli_chinese_test cli_lunar_test cli_malformed_data_test"
    "b:cli_planning_test cli_print_safety_test cli_time_basis_test cli_point_test cli_print_test cli_reliability_test"
    "c:cli_names_turtle_test cli_time_model_test cli_session_integrity_test cli_views_test cli_week_test registry_test time_basis_options_test")
foreach(batch ${ORVANTA_CLI_TEST_BATCHES})
  string(REPLACE ":" ";" parts "${batch}")
  list(GET parts 0 group)
  list(GET parts 1 names)
  string(REPLACE " " ";" names "${names}")
  foreach(n ${names})
    set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/cli/${n}.cpp TARGET_DIRECTORY cli_tests
                                PROPERTIES UNITY_GROUP cli_${group})
  endforeach()
endforeach()
set_target_properties(cli_tests PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)

# The desktop program, its tests and the programs built from its library.
set(ORVANTA_QT_PCH <QApplication> <QComboBox> <QCoreApplication> <QLabel> <QLineEdit>
    <QListWidget> <QPushButton> <QString> <QTimer> <QWidget>)
if(TARGET orvanta_app)
  target_precompile_headers(orvanta_app PRIVATE ${ORVANTA_STD_HEADERS} ${ORVANTA_QT_PCH})
  set_target_properties(orvanta_app PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  # Two tabs' layout constants share names; X11's macros (None, Status) break Qt's headers.
  set_source_files_properties(${CMAKE_SOURCE_DIR}/src/app/weekly_tab.cpp
                              ${CMAKE_SOURCE_DIR}/src/app/selector_tab.cpp
                              ${CMAKE_SOURCE_DIR}/src/app/platform/xrandr_display_modes.cpp
                              TARGET_DIRECTORY orvanta_app PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  target_precompile_headers(app_tests PRIVATE ${ORVANTA_TEST_PCH} ${ORVANTA_QT_PCH} <QTest>)
  set_target_properties(app_tests PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 5)
endif()
