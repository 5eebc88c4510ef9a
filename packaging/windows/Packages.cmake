# The Windows packages, from the same install rules as the .deb: `cpack` in
# build-windows/ (scripts/build-windows runs it) writes
#   torvelund-<version>-win64.zip   portable: one folder to unpack anywhere;
#   torvelund-<version>-setup.exe   the per-user installer (NSIS.template.in).
# Both hold one folder: the two programs at its top (the windows preset sets
# CMAKE_INSTALL_BINDIR to .), where Windows looks first for the DLLs a program
# imports; beside them what Windows lacks: Qt's DLLs, its Windows platform
# plugin in platforms/, the MinGW C++ runtime; Qt's Chinese texts in
# translations/; the licences, as text files with CR LF line ends.
if(NOT CMAKE_INSTALL_BINDIR STREQUAL ".")
    message(FATAL_ERROR "The Windows packages need the programs at the top of the folder: "
        "configure with the windows preset (CMAKE_INSTALL_BINDIR=.)")
endif()

# The version story. Windows' version records hold four numbers of 16 bits
# each, where the program's version text (TORVELUND_VERSION_TEXT: caption,
# zonecode --version) does not fit: the records hold the package version
# (project(VERSION)) with a fourth 0, as torvelund.rc does by hand, and the
# texts Windows shows (the installed programs' list, the installer's pages,
# zonecode.exe's product version) hold the version text. The downloads are
# named with the package version, as the .deb is.
set(TORVELUND_FILE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
string(REPLACE "." "," TORVELUND_FILE_VERSION_COMMAS "${TORVELUND_FILE_VERSION}")

# zonecode.exe's version record (torvelund.exe's is in torvelund.rc, with the
# program's own target in app/).
configure_file(windows/zonecode.rc.in zonecode.rc @ONLY)
target_sources(zonecode PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/zonecode.rc)

# The MinGW runtime DLLs lie where the compiler finds them; asked once here.
# scripts/test-windows reads the folders from the cache to run the Qt Test
# programs under Wine.
set(runtime_dirs "")
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    # Unknown to the compiler, the name comes back as it went in.
    if(NOT IS_ABSOLUTE "${path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is")
    endif()
    file(REAL_PATH "${path}" path)
    get_filename_component(dir "${path}" DIRECTORY)
    list(APPEND runtime_dirs "${dir}")
endforeach()
list(REMOVE_DUPLICATES runtime_dirs)
set(TORVELUND_MINGW_RUNTIME_DIRS "${runtime_dirs}" CACHE INTERNAL
    "The folders of the MinGW runtime DLLs, as the compiler names them")

# The DLLs the programs and the platform plugin import, found at install time
# in the cross-built Qt and the MinGW runtime (windows/InstallRuntime.cmake).
install(CODE "
    set(TORVELUND_PROGRAMS \"$<TARGET_FILE:torvelund>;$<TARGET_FILE:zonecode>\")
    set(TORVELUND_PLATFORM_PLUGIN \"$<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>\")
    set(TORVELUND_DLL_DIRS \"$<TARGET_FILE_DIR:Qt6::Core>;${TORVELUND_MINGW_RUNTIME_DIRS}\")
    set(TORVELUND_OBJDUMP \"${CMAKE_OBJDUMP}\")
    set(TORVELUND_STRIP \"${CMAKE_STRIP}\")")
install(SCRIPT windows/InstallRuntime.cmake)

# Qt's own texts in Chinese (the edits' context menus, the message boxes'
# buttons), which the program loads from translations/ beside it. The files
# are the same on every system: Debian's qt6-translations-l10n. qtbase's
# catalogue stands alone (qt_zh_CN.qm would pull in qtmultimedia's too).
find_file(TORVELUND_QTBASE_ZH_CN qtbase_zh_CN.qm
    PATHS ${QT_HOST_PATH}/share/qt6/translations /usr/share/qt6/translations
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
install(FILES ${TORVELUND_QTBASE_ZH_CN} DESTINATION translations)

# The licences, from LICENSE, Qt's and FreeType's source packages
# (scripts/build-windows names them in TORVELUND_QT_SOURCE and
# TORVELUND_FREETYPE_SOURCE) and Debian's records of the MinGW runtime.
set(TORVELUND_QT_SOURCE "" CACHE PATH "Qt's source package, for the licence texts of the Windows packages")
set(TORVELUND_FREETYPE_SOURCE "" CACHE PATH "FreeType's source package, for the licence zonecode.exe carries")
install(CODE "
    if(NOT IS_DIRECTORY \"${TORVELUND_QT_SOURCE}/LICENSES\")
        message(FATAL_ERROR \"TORVELUND_QT_SOURCE (${TORVELUND_QT_SOURCE}) is not Qt's source package: \"
            \"the licences of the Windows packages come from it (scripts/build-windows sets it)\")
    endif()
    if(NOT EXISTS \"${TORVELUND_FREETYPE_SOURCE}/docs/FTL.TXT\")
        message(FATAL_ERROR \"TORVELUND_FREETYPE_SOURCE (${TORVELUND_FREETYPE_SOURCE}) is not FreeType's source \"
            \"package: zonecode.exe links FreeType, whose licence the packages carry (scripts/build-windows sets it)\")
    endif()
    message(STATUS \"Writing the licences (packaging/windows/collect-licenses)\")
    execute_process(COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/collect-licenses
            \"${PROJECT_SOURCE_DIR}\" \"${TORVELUND_QT_SOURCE}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\"
            \"${TORVELUND_FREETYPE_SOURCE}\"
        COMMAND_ERROR_IS_FATAL ANY)")

set(CPACK_GENERATOR ZIP NSIS64)
# Each package's own file name (read by cpack once per generator).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/windows/CPackOptions.cmake)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Torvelund)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Torvelund)
set(CPACK_TORVELUND_FILE_VERSION ${TORVELUND_FILE_VERSION})
set(CPACK_TORVELUND_VERSION_TEXT ${TORVELUND_VERSION_TEXT})

# The installer, from a template of its own: CPack's asks for administrator
# rights, writes to the machine's part of the registry, builds a 32-bit
# installer and has no step where the uninstaller could wait for a running
# copy (NSIS.template.in says more).
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_SOURCE_DIR}/windows)
set(CPACK_NSIS_DISPLAY_NAME "托维隆区位码 (Torvelund)")
set(CPACK_NSIS_PACKAGE_NAME "托维隆区位码")
set(CPACK_NSIS_BRANDING_TEXT "托维隆区位码 ${TORVELUND_VERSION_TEXT}")
# Backslashes twice over: once for this file, once for CPackConfig.cmake.
set(CPACK_NSIS_INSTALL_ROOT "$LOCALAPPDATA\\\\Programs")
set(CPACK_NSIS_UNINSTALL_NAME uninstall)
set(CPACK_NSIS_MUI_ICON ${CMAKE_CURRENT_SOURCE_DIR}/windows/torvelund.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_CURRENT_SOURCE_DIR}/windows/torvelund.ico)
set(CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP ${CMAKE_CURRENT_SOURCE_DIR}/windows/installer-side.bmp)
set(CPACK_NSIS_MUI_UNWELCOMEFINISHPAGE_BITMAP ${CMAKE_CURRENT_SOURCE_DIR}/windows/installer-side.bmp)
set(CPACK_NSIS_MUI_HEADERIMAGE ${CMAKE_CURRENT_SOURCE_DIR}/windows/installer-header.bmp)
set(CPACK_NSIS_MUI_FINISHPAGE_RUN torvelund.exe)
set(CPACK_NSIS_HELP_LINK "https://torvelund.example.com/")
set(CPACK_NSIS_URL_INFO_ABOUT "https://torvelund.example.com/")
set(CPACK_NSIS_CONTACT "support@torvelund.example.com")
