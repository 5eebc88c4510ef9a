# Part of `cmake --install` (and so of cpack) for the Windows build, after the
# programs are in place: puts beside them the DLLs they import from the
# cross-built Qt and the MinGW runtime, and the DLLs those import in turn, and
# the Windows platform plugin into platforms/, where Qt looks for it. The
# system's own DLLs stay out. Packages.cmake sets the TORVELUND_* variables.
#
# The imports are read with objdump, one file after the other. CMake's own
# file(GET_RUNTIME_DEPENDENCIES) does not serve here: it lowercases each DLL's
# name, as Windows may, and then finds no Qt6Core.dll on Linux's file system.
set(queue ${TORVELUND_PROGRAMS} ${TORVELUND_PLATFORM_PLUGIN})
set(seen "")
set(shipped "")
while(queue)
    list(POP_FRONT queue file)
    execute_process(COMMAND ${TORVELUND_OBJDUMP} -p ${file} OUTPUT_VARIABLE dump COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
    foreach(import IN LISTS imports)
        string(REGEX REPLACE "^DLL Name: *" "" dll "${import}")
        string(STRIP "${dll}" dll)
        # (list(FIND), not if(IN_LIST): an install script runs without the
        # project's policies)
        list(FIND seen ${dll} index)
        if(index GREATER -1)
            continue()
        endif()
        list(APPEND seen ${dll})
        set(found "")
        foreach(dir IN LISTS TORVELUND_DLL_DIRS)
            if(EXISTS "${dir}/${dll}")
                set(found "${dir}/${dll}")
                break()
            endif()
        endforeach()
        if(found)
            list(APPEND shipped ${found})
            list(APPEND queue ${found})
        elseif(dll MATCHES "^([Qq][Tt]6|lib)")
            # Not Windows' own: without it the package would not start.
            message(FATAL_ERROR "${file} imports ${dll}, found in none of ${TORVELUND_DLL_DIRS}")
        endif()
    endforeach()
endwhile()

file(INSTALL ${shipped} DESTINATION "${CMAKE_INSTALL_PREFIX}")
file(INSTALL ${TORVELUND_PLATFORM_PLUGIN} DESTINATION "${CMAKE_INSTALL_PREFIX}/platforms")

# Qt's DLLs and the runtime come with their symbol tables: as the programs
# themselves (CPACK_STRIP_FILES), they are packaged without.
if(CMAKE_INSTALL_DO_STRIP)
    get_filename_component(plugin ${TORVELUND_PLATFORM_PLUGIN} NAME)
    set(copies "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/platforms/${plugin}")
    foreach(dll IN LISTS shipped)
        get_filename_component(name ${dll} NAME)
        list(APPEND copies "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${name}")
    endforeach()
    execute_process(COMMAND ${TORVELUND_STRIP} --strip-unneeded ${copies} COMMAND_ERROR_IS_FATAL ANY)
endif()
