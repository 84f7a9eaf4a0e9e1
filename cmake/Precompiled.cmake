# Precompiled headers: the large header-only libraries (GoogleTest, CLI11, nlohmann-json, Qt's
# widgets) cost more to parse than most of our files cost to compile, and each file of a program
# parsed them again. Each program below parses them once.

set(ORVANTA_STD_HEADERS <algorithm> <chrono> <filesystem> <functional> <map> <memory>
    <optional> <string> <string_view> <vector>)

# The tests: GoogleTest and GoogleMock in every file.
set(ORVANTA_TEST_PCH ${ORVANTA_STD_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
foreach(t core_tests cli_tests fuzz_regression_tests)
  if(TARGET ${t})
    target_precompile_headers(${t} PRIVATE ${ORVANTA_TEST_PCH} <nlohmann/json.hpp>)
  endif()
endforeach()

# The command line: its parser, JSON and fmt in nearly every command's file.
target_precompile_headers(orvanta_cli_objects PRIVATE ${ORVANTA_STD_HEADERS} <iostream>
                          <CLI/CLI.hpp> <nlohmann/json.hpp> <fmt/core.h>)

# The desktop program, its tests and the programs built from its library.
set(ORVANTA_QT_PCH <QApplication> <QComboBox> <QCoreApplication> <QLabel> <QLineEdit>
    <QListWidget> <QPushButton> <QString> <QTimer> <QWidget>)
if(TARGET orvanta_app)
  target_precompile_headers(orvanta_app PRIVATE ${ORVANTA_STD_HEADERS} ${ORVANTA_QT_PCH})
endif()
foreach(t app_tests sixth_system_tests)
  if(TARGET ${t})
    target_precompile_headers(${t} PRIVATE ${ORVANTA_TEST_PCH} ${ORVANTA_QT_PCH} <QTest>)
  endif()
endforeach()
