# Instrumented builds. Both switches are off by default, so the ordinary build
# carries no instrumentation.
#
#   TORVELUND_SANITIZE  every target with AddressSanitizer and
#                       UndefinedBehaviorSanitizer; any report ends the process
#                       with a failure, so a test that triggers one fails.
#   TORVELUND_FUZZ      the libFuzzer targets in fuzz/ (clang only); implies
#                       TORVELUND_SANITIZE and adds coverage instrumentation.

option(TORVELUND_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TORVELUND_FUZZ "Build the libFuzzer targets (clang)" OFF)

if(TORVELUND_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "TORVELUND_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    set(TORVELUND_SANITIZE ON CACHE BOOL "" FORCE)
endif()

if(TORVELUND_SANITIZE)
    # Undefined behaviour is an error, not a warning printed on the way: a
    # report must stop the process so that CTest and the fuzzer see it.
    set(torvelund_sanitize_flags
        -fsanitize=address,undefined
        -fno-sanitize-recover=all
        -fno-omit-frame-pointer
    )
    add_compile_options(${torvelund_sanitize_flags})
    add_link_options(${torvelund_sanitize_flags})
    if(TORVELUND_FUZZ)
        # Coverage for the libraries under test; only the fuzz targets link
        # libFuzzer's main.
        add_compile_options(-fsanitize=fuzzer-no-link)
    endif()

    # Every test runs with the repository's suppressions (system libraries'
    # own leaks only) and reports with symbolized stacks. Tests added with a
    # target as their command are started through this wrapper.
    set(TORVELUND_SANITIZER_ENV
        "ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
        "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/tests/sanitizers/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    )
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env ${TORVELUND_SANITIZER_ENV})
endif()
