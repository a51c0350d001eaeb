# JUCE is taken from Debian's module sources (juce-modules-source-data) and compiled
# once into one static library that the application, the tests and the benchmarks link.

set(JUCE_MODULES_DIR "/usr/share/juce/modules" CACHE PATH "Folder holding the JUCE module sources")

if(NOT EXISTS "${JUCE_MODULES_DIR}/juce_core/juce_core.h")
    message(FATAL_ERROR "JUCE module sources not found in ${JUCE_MODULES_DIR}; run scripts/install-deps.sh")
endif()

set(TOVRANE_JUCE_MODULES
    juce_core
    juce_events
    juce_data_structures
    juce_graphics
    juce_gui_basics
    juce_gui_extra
    juce_opengl)

find_package(PkgConfig REQUIRED)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
find_package(ZLIB REQUIRED)
find_package(OpenGL REQUIRED)
find_package(Threads REQUIRED)

# Everything that includes a JUCE header must see the same configuration as the library.
add_library(juce_config INTERFACE)
target_include_directories(juce_config SYSTEM INTERFACE "${JUCE_MODULES_DIR}")
target_compile_definitions(juce_config INTERFACE
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_STANDALONE_APPLICATION=1
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_USE_XRENDER=0
    JUCE_USE_XCURSOR=1
    JUCE_USE_XRANDR=1
    JUCE_USE_XINERAMA=1
    JUCE_USE_XSHM=1
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    $<IF:$<CONFIG:Debug>,DEBUG=1;_DEBUG=1,NDEBUG=1>)
foreach(module IN LISTS TOVRANE_JUCE_MODULES)
    string(TOUPPER "${module}" module_upper)
    target_compile_definitions(juce_config INTERFACE JUCE_MODULE_AVAILABLE_${module}=1)
endforeach()

set(juce_sources)
foreach(module IN LISTS TOVRANE_JUCE_MODULES)
    list(APPEND juce_sources "${JUCE_MODULES_DIR}/${module}/${module}.cpp")
endforeach()

add_library(juce STATIC ${juce_sources})
target_link_libraries(juce
    PUBLIC juce_config
           PkgConfig::FREETYPE PkgConfig::PNG PkgConfig::JPEG ZLIB::ZLIB
           OpenGL::GL Threads::Threads ${CMAKE_DL_LIBS} rt)
target_include_directories(juce SYSTEM PRIVATE /usr/include/freetype2)
# JUCE's own sources are not held to the project's warning level.
target_compile_options(juce PRIVATE -w)
set_target_properties(juce PROPERTIES POSITION_INDEPENDENT_CODE ON)
