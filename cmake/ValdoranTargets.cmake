# Helpers that keep every subsystem's CMakeLists short and alike.

# Warnings for all our own code.
function(valdoran_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
    -Wno-packed-bitfield-compat -Werror=address-of-packed-member)
endfunction()

# valdoran_library(<subsystem> [DEPENDS lib...])
# One static library per source folder: every .cpp below the folder belongs
# to it; headers are included as "<subsystem>/<file>.h" from src/.
function(valdoran_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(target valdoran_${name})
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  valdoran_warnings(${target})
endfunction()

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
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
