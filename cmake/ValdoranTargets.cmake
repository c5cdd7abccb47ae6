# Helpers that keep every subsystem's CMakeLists short and alike.

# Precompiled headers: the standard library headers nearly every file
# includes, once per target; Qt's where most files include Qt (the
# platform layer, the window framework and the tests of the window layer:
# a large precompiled header costs every file that loads it); GoogleTest's
# for the test programs. The sources still include what they use: the build
# without them (-DVALDORAN_PCH=OFF) must compile too.
option(VALDORAN_PCH "Precompile the standard library, Qt and GoogleTest headers per target" ON)
set(VALDORAN_PCH_STD
  <algorithm> <array> <cmath> <cstddef> <cstdint> <cstdio> <cstring> <functional> <map>
  <memory> <optional> <span> <string> <string_view> <utility> <vector>)
set(VALDORAN_PCH_QT
  <QtCore/QObject> <QtCore/QString> <QtCore/QTimer> <QtGui/QImage> <QtGui/QPainter>
  <QtWidgets/QApplication> <QtWidgets/QDialog> <QtWidgets/QWidget>)
set(VALDORAN_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)

# valdoran_precompile(<target> <subsystem> [TEST])
function(valdoran_precompile target name)
  if(NOT VALDORAN_PCH)
    return()
  endif()
  set(headers ${VALDORAN_PCH_STD})
  set(qt_targets "^(platform|ui_framework)$")
  if(ARGN STREQUAL "TEST")
    list(APPEND headers ${VALDORAN_PCH_TEST})
    set(qt_targets "^(platform|ui_framework|ui_mainwindow)$")
  endif()
  if(name MATCHES "${qt_targets}")
    list(APPEND headers ${VALDORAN_PCH_QT})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# Warnings for all our own code.
function(valdoran_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
    $<$<CXX_COMPILER_ID:GNU>:-Wno-packed-bitfield-compat> -Werror=address-of-packed-member)
endfunction()

# valdoran_library(<subsystem> [WINDOWS] [DEPENDS lib...])
# One static library per source folder: every .cpp below the folder belongs
# to it; headers are included as "<subsystem>/<file>.h" from src/.
# WINDOWS marks the window code (dialogs, lists, menus, the main window):
# it waits on the user and on Qt, so in the RelWithDebInfo build it is
# optimised at -O1, which compiles a fifth faster than -O2; the run cycle,
# the interpreter and the records keep -O2.
function(valdoran_library name)
  cmake_parse_arguments(ARG "WINDOWS" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(target valdoran_${name})
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  valdoran_warnings(${target})
  if(ARG_WINDOWS)
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1>)
  endif()
  valdoran_precompile(${target} ${name})
endfunction()

# The test programs compile their files in batches of eight, one
# translation unit each: most of a test file's compile time is spent on the
# headers it shares with its neighbours, and the test programs are most of a
# cold build. Each file keeps its own names apart (an anonymous namespace is
# shared by the batch: helpers two files have in common belong in a support
# header). -DVALDORAN_UNITY_TESTS=OFF compiles every file on its own.
option(VALDORAN_UNITY_TESTS "Compile the test programs' files in batches" ON)

# valdoran_tests(<subsystem> [OWN_MAIN] [DEPENDS lib...])
# One test program per test folder, all its .cpp files, registered with CTest.
# OWN_MAIN: the folder has its own main() (for instance one that creates the
# Qt application once) instead of GoogleTest's.
function(valdoran_tests name)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(target test_${name})
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(ARG_OWN_MAIN)
    set(gtest_main_lib)
  else()
    set(gtest_main_lib GTest::gtest_main)
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock ${gtest_main_lib})
  valdoran_warnings(${target})
  # The test code itself (not the code it tests, which keeps the build's
  # optimisation) is built for debugging: -Og compiles a third faster than
  # -O2, and the test programs are most of a cold build.
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-Og>)
  if(VALDORAN_UNITY_TESTS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
  valdoran_precompile(${target} ${name} TEST)
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
