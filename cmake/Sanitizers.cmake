# Instrumented builds, switched by TORVELUND_SANITIZE and TORVELUND_FUZZ (both
# declared in the top-level CMakeLists.txt, both off by default, so the
# ordinary build carries no instrumentation).
#
#   TORVELUND_SANITIZE  every target with AddressSanitizer and
#                       UndefinedBehaviorSanitizer; any report ends the process
#                       with a failure, so a test that triggers one fails.
#   TORVELUND_FUZZ      the libFuzzer targets in fuzz/ (clang only); implies
#                       the sanitizers for as long as it is on, and adds
#                       coverage instrumentation.
#
# Sets TORVELUND_SANITIZER_ENV: the NAME=value list every test runs with
# (tests/CMakeLists.txt puts it into each test's ENVIRONMENT, so a test run by
# hand under the same options behaves as under CTest).

set(torvelund_sanitize ${TORVELUND_SANITIZE})
if(TORVELUND_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "TORVELUND_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    # Not written to the cache: turning fuzzing off again turns this off too.
    set(torvelund_sanitize ON)
endif()

set(TORVELUND_SANITIZER_ENV)
if(torvelund_sanitize)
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

    # The same options fuzz/run reads, with the repository's suppressions
    # (system libraries' own leaks only).
    set(torvelund_sanitizer_dir ${CMAKE_CURRENT_SOURCE_DIR}/tests/sanitizers)
    file(STRINGS ${torvelund_sanitizer_dir}/options torvelund_sanitizer_lines REGEX "^[A-Z_]+=")
    foreach(line IN LISTS torvelund_sanitizer_lines)
        if(line MATCHES "^LSAN_OPTIONS=")
            string(APPEND line ":suppressions=${torvelund_sanitizer_dir}/lsan.supp")
        endif()
        list(APPEND TORVELUND_SANITIZER_ENV "${line}")
    endforeach()
endif()
