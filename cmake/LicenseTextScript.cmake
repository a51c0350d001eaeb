# Writes the licence of a library, taken from its Debian copyright file, as plain text with LF line
# ends into OUTPUT (run by tovrane_add_about_resources):
#
#   <TITLE> - <licence name> License
#
#   Copyright (c) <each copyright line of the "Files: *" paragraph>
#
#   <the licence text, one line per paragraph or numbered clause>
#
# INPUT is a machine-readable copyright file (the Debian copyright format 1.0). The licence is the
# one that its "Files: *" paragraph names; its text is the stand-alone "License:" paragraph of that
# name, or the text under the field itself. The wrapped lines of the file are joined, so that a
# word-wrapping text editor lays them out for its own width.

file(READ "${INPUT}" content)
string(REPLACE "\r\n" "\n" content "${content}")
set(content "\n${content}\n")

if(NOT content MATCHES "\nFiles: \\*\n(([^\n]+\n)*)")
    message(FATAL_ERROR "${INPUT}: no \"Files: *\" paragraph")
endif()
set(files_paragraph "\n${CMAKE_MATCH_1}")

if(NOT files_paragraph MATCHES "\nCopyright: *([^\n]*)\n(( [^\n]*\n)*)")
    message(FATAL_ERROR "${INPUT}: the \"Files: *\" paragraph has no Copyright field")
endif()
set(copyright "${CMAKE_MATCH_1}\n${CMAKE_MATCH_2}")
string(REGEX REPLACE "\n[ \t]+" "\n" copyright "${copyright}")
string(REGEX REPLACE "\n+$" "" copyright "${copyright}")
string(REPLACE "\n" "\nCopyright (c) " copyright "Copyright (c) ${copyright}")

if(NOT files_paragraph MATCHES "\nLicense: *([^\n]*[^ \n])[ ]*\n(( [^\n]*\n)*)")
    message(FATAL_ERROR "${INPUT}: the \"Files: *\" paragraph has no License field")
endif()
set(name "${CMAKE_MATCH_1}")
set(body "${CMAKE_MATCH_2}")

if(body STREQUAL "")
    string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" name_pattern "${name}")
    if(NOT content MATCHES "\n\nLicense: *${name_pattern} *\n(( [^\n]*\n)+)")
        message(FATAL_ERROR "${INPUT}: no text for the licence \"${name}\"")
    endif()
    set(body "${CMAKE_MATCH_1}")
endif()

# Continuation lines start with one space; a line of a single "." is an empty line.
set(body "\n${body}")
string(REGEX REPLACE "\n " "\n" body "${body}")
string(REGEX REPLACE "\n\\.[ ]*\n" "\n\n" body "${body}")
string(REGEX REPLACE "\n\\.[ ]*\n" "\n\n" body "${body}")
string(STRIP "${body}" body)

# Join the wrapped lines: paragraphs stay apart, and each numbered clause starts its own line.
string(ASCII 30 paragraph_break)
string(ASCII 31 line_break)
string(REGEX REPLACE "\n[ \t]*\n[\n \t]*" "${paragraph_break}" body "${body}")
string(REGEX REPLACE "\n[ \t]*([0-9]+\\. )" "${line_break}\\1" body "${body}")
string(REGEX REPLACE "[ \t]*\n[ \t]*" " " body "${body}")
string(REPLACE "${paragraph_break}" "\n\n" body "${body}")
string(REPLACE "${line_break}" "\n" body "${body}")

file(WRITE "${OUTPUT}" "${TITLE} - ${name} License\n\n${copyright}\n\n${body}\n")
