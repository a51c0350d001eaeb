# The data of the About and licences dialogs, built into the application as constant bytes:
#   BinaryData::productLineLogo_png   the product-line logo (Resources/Images/ProductLineLogo.png)
#   BinaryData::copyrightLine_txt     the maker's copyright line (TOVRANE_COPYRIGHT_LINE)
#   BinaryData::glmLicense_txt        the licence of the GLM that the program is built with
#   BinaryData::assimpLicense_txt     the licence of the Assimp that the program is built with
# Each array ends with a 0 byte that its size does not count.

# The program is free software under the GPL, version 3, whose notices in the program must say
# so; a distributor's own line says it too, and fits the dialog's one line (390 pixels of
# DejaVu Sans at height 15).
set(_tovrane_default_copyright_line "Free software under the GNU GPL, version 3.")
set(_tovrane_copyright_line_help "The maker's copyright line shown in the About dialog (a single line naming the GPL)")
set(TOVRANE_COPYRIGHT_LINE "${_tovrane_default_copyright_line}" CACHE STRING "${_tovrane_copyright_line_help}")
# A cache from before keeps the earlier default, which wrongly reserved all rights; it takes the
# new one. A distributor's own line stays as it is.
if(TOVRANE_COPYRIGHT_LINE STREQUAL "Copyright (c) the distributor of this software. All rights reserved.")
    set(TOVRANE_COPYRIGHT_LINE "${_tovrane_default_copyright_line}" CACHE STRING "${_tovrane_copyright_line_help}" FORCE)
endif()

# The licence texts come from the copyright files of the installed Debian packages, so they are
# the ones published with the library versions the build uses.
set(TOVRANE_GLM_COPYRIGHT_FILE "/usr/share/doc/libglm-dev/copyright"
    CACHE FILEPATH "Debian copyright file of the GLM package the program is built with")
set(TOVRANE_ASSIMP_COPYRIGHT_FILE "/usr/share/doc/libassimp-dev/copyright"
    CACHE FILEPATH "Debian copyright file of the Assimp package the program is built with")

# tovrane_add_about_resources(<target>)
function(tovrane_add_about_resources target)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        message(FATAL_ERROR "tovrane_add_about_resources: ${target} has no sources to add the dialog data to")
    endif()

    if(TOVRANE_COPYRIGHT_LINE MATCHES "[\r\n]")
        message(FATAL_ERROR "TOVRANE_COPYRIGHT_LINE must be a single line")
    endif()

    set(dir "${CMAKE_CURRENT_BINARY_DIR}/about")
    # Rewritten only when the setting changes, so that nothing rebuilds needlessly.
    file(CONFIGURE OUTPUT "${dir}/CopyrightLine.txt" CONTENT "${TOVRANE_COPYRIGHT_LINE}")

    # The versions in the titles are those of the installed packages whose licences are shown;
    # the version of the CMake package found for the build stands in where there is no package
    # database. (Debian's Assimp 5.2.5 still calls itself 5.2.4 to CMake.)
    find_package(glm CONFIG REQUIRED)
    find_package(assimp CONFIG REQUIRED)
    _tovrane_package_version(glm_package_version "${TOVRANE_GLM_COPYRIGHT_FILE}" "${glm_VERSION}")
    _tovrane_package_version(assimp_package_version "${TOVRANE_ASSIMP_COPYRIGHT_FILE}" "${assimp_VERSION}")
    _tovrane_add_license_text("${dir}/GlmLicense.txt" "${TOVRANE_GLM_COPYRIGHT_FILE}"
                              "OpenGL Mathematics (GLM) ${glm_package_version}")
    _tovrane_add_license_text("${dir}/AssimpLicense.txt" "${TOVRANE_ASSIMP_COPYRIGHT_FILE}"
                              "Open Asset Import Library (Assimp) ${assimp_package_version}")

    tovrane_embed_binary(${target} productLineLogo_png "${CMAKE_SOURCE_DIR}/Resources/Images/ProductLineLogo.png")
    tovrane_embed_binary(${target} copyrightLine_txt "${dir}/CopyrightLine.txt")
    tovrane_embed_binary(${target} glmLicense_txt "${dir}/GlmLicense.txt")
    tovrane_embed_binary(${target} assimpLicense_txt "${dir}/AssimpLicense.txt")
endfunction()

# Sets <out> to the upstream version (without a repack suffix such as "~ds0" or "+ds") of the
# Debian package that installed the given copyright file, /usr/share/doc/<package>/copyright,
# or to <fallback> when dpkg-query cannot tell.
function(_tovrane_package_version out copyright_file fallback)
    get_filename_component(doc_dir "${copyright_file}" DIRECTORY)
    get_filename_component(package "${doc_dir}" NAME)
    set(version "${fallback}")
    find_program(TOVRANE_DPKG_QUERY dpkg-query)
    if(TOVRANE_DPKG_QUERY)
        execute_process(COMMAND "${TOVRANE_DPKG_QUERY}" -W "-f=\${source:Upstream-Version}" "${package}"
                        OUTPUT_VARIABLE upstream RESULT_VARIABLE result ERROR_QUIET)
        if(result EQUAL 0 AND upstream MATCHES "^([0-9]+(\\.[0-9]+)*)")
            set(version "${CMAKE_MATCH_1}")
        endif()
    endif()
    set(${out} "${version}" PARENT_SCOPE)
endfunction()

function(_tovrane_add_license_text output copyright_file title)
    if(NOT EXISTS "${copyright_file}")
        message(FATAL_ERROR "Licence source ${copyright_file} not found; run scripts/install-deps.sh")
    endif()
    add_custom_command(
        OUTPUT "${output}"
        COMMAND ${CMAKE_COMMAND} "-DINPUT=${copyright_file}" "-DOUTPUT=${output}" "-DTITLE=${title}"
                -P "${CMAKE_SOURCE_DIR}/cmake/LicenseTextScript.cmake"
        DEPENDS "${copyright_file}" "${CMAKE_SOURCE_DIR}/cmake/LicenseTextScript.cmake"
        COMMENT "Extracting the licence text from ${copyright_file}"
        VERBATIM)
endfunction()
