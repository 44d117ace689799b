# Build helpers shared by every folder of the tree.

# A library linked directly by the program and the libraries (Utils and the
# stand-ins of the operating system's services). It lives at the run-tree root
# and shows only what its users call: the declarations its headers place
# between `#pragma GCC visibility push(default)` and `pop`.
function(wobbleton_linked_library name)
  add_library(${name} SHARED ${ARGN})
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${WOBBLETON_RUN_DIR}
    BUILD_RPATH "$ORIGIN"
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# The loader binds the outside libraries a library brings lazily; the
# library's own references are bound when it is loaded, so one that lacks a
# symbol is refused then and not at its first call.
function(wobbleton_bind_at_load name)
  target_link_options(${name} PRIVATE -Wl,-z,now)
endfunction()

# A library bound at run time through CLibraryLoader: it is named as the loader
# expects (<folder>/<name>.so) and exports only its two entry points.
function(wobbleton_loaded_library name folder)
  add_library(${name} MODULE ${ARGN})
  file(RELATIVE_PATH back ${WOBBLETON_RUN_DIR}/${folder} ${WOBBLETON_RUN_DIR})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${WOBBLETON_RUN_DIR}/${folder}
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    BUILD_RPATH "$ORIGIN/${back}")
  # Code taken from static libraries stays inside as well: the library shows
  # only its two entry points. Under clang's sanitizers the run time comes
  # with the program, so a library leaves its symbols open.
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL)
  wobbleton_bind_at_load(${name})
  if(NOT WOBBLETON_FUZZ)
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# Copies a folder of media into the run tree whenever one of its files changes.
function(wobbleton_media target source destination)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${source}/*)
  set(outputs)
  foreach(file ${files})
    file(RELATIVE_PATH rel ${source} ${file})
    set(out ${WOBBLETON_RUN_DIR}/${destination}/${rel})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${out}
      DEPENDS ${file})
    list(APPEND outputs ${out})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()

# The test programs' own code is compiled for debugging (-Og): the test
# macros expand to much code that -O2 spent most of the build on, while the
# code under test keeps the build's optimisation and every build keeps its
# sanitizers.
function(wobbleton_test_code name)
  target_compile_options(${name} PRIVATE -Og)
endfunction()

# A test program, run from the run tree so relative library and media paths
# hold; each run gets its own data-store folder. A DISPLAY test runs on a
# virtual display of its own (xvfb-run) and draws into a real window; the
# others run without a display whatever the shell has. GoogleTest, GoogleMock
# and the standard headers come precompiled from the tests' kit, except for
# the display tests, whose SDL flags (-D_REENTRANT) the compiler will not
# take them with.
function(wobbleton_test name)
  cmake_parse_arguments(TEST "DISPLAY" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${TEST_SOURCES})
  target_link_libraries(${name} PRIVATE TestSupport ${TEST_LIBRARIES})
  wobbleton_test_code(${name})
  if(NOT TEST_DISPLAY)
    target_precompile_headers(${name} REUSE_FROM TestSupport)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  set(environment "XDG_DATA_HOME=${PROJECT_BINARY_DIR}/test-data/${name}")
  if(TEST_DISPLAY)
    find_program(XVFB_RUN xvfb-run)
    if(XVFB_RUN)
      # -noreset: by default the server resets when its last client leaves,
      # and drops a client that connects meanwhile (the next test's game
      # finds "no display").
      add_test(NAME ${name}
        COMMAND ${XVFB_RUN} -a -s "-screen 0 1024x768x24 -noreset" $<TARGET_FILE:${name}>
        WORKING_DIRECTORY ${WOBBLETON_RUN_DIR})
    else()
      # Never skipped quietly: without the virtual display the test fails.
      add_test(NAME ${name}
        COMMAND sh -c "echo 'xvfb-run is missing: tools/setup installs it'; exit 1")
    endif()
    # The display's own libraries keep some memory until the process ends;
    # a passing run does not list what was let pass.
    list(APPEND environment "WOBBLETON_DISPLAY=window"
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/display-leaks.supp:print_suppressions=0")
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK display)
  else()
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${WOBBLETON_RUN_DIR})
    list(APPEND environment "WOBBLETON_DISPLAY=headless")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 600)
  if(WOBBLETON_SANITIZE)
    # The sanitizer's own record of dynamic TLS guesses at glibc's block
    # headers; where a block that glibc took from malloc starts 16 bytes into
    # a page, it reads the heap's chunk header as one and the leak check at
    # exit scans a range near address 0 and dies ("Tracer caught signal 11").
    # The blocks stay reachable from the thread's DTV, so the leak check
    # still sees what they hold. Kept for the programs the tests start too.
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::intercept_tls_get_addr=0")
  endif()
endfunction()
