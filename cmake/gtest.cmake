# The native build uses the installed GoogleTest; a cross build compiles Debian's shipped sources.
if(CORE_GTEST_FROM_SOURCE)
  set(CORE_GTEST_SOURCE_DIR /usr/src/googletest
      CACHE PATH "GoogleTest sources for CORE_GTEST_FROM_SOURCE")
  if(NOT EXISTS ${CORE_GTEST_SOURCE_DIR}/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest sources in ${CORE_GTEST_SOURCE_DIR} (Debian package googletest)")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${CORE_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/_googletest EXCLUDE_FROM_ALL)
  foreach(lib gtest gtest_main)
    # Third-party code is not held to our -Werror (GCC 12 warns falsely inside it at -O3), and its
    # headers are system headers to us, as the installed ones are in the native build.
    target_compile_options(${lib} PRIVATE -w)
    get_target_property(dirs ${lib} INTERFACE_INCLUDE_DIRECTORIES)
    set_target_properties(${lib} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${dirs}")
    if(NOT TARGET GTest::${lib})
      add_library(GTest::${lib} ALIAS ${lib})
    endif()
  endforeach()
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)
