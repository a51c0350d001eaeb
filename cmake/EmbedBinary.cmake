# tovrane_embed_binary(<target> <symbol> <file>)
# Builds the bytes of <file> into <target> as constant data:
#   namespace BinaryData { extern const unsigned char <symbol>[]; extern const int <symbol>Size; }
# The source is regenerated whenever the file changes.
function(tovrane_embed_binary target symbol file)
    set(output "${CMAKE_CURRENT_BINARY_DIR}/embedded/${symbol}.cpp")
    add_custom_command(
        OUTPUT "${output}"
        COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${output} -DSYMBOL=${symbol}
                -P "${CMAKE_SOURCE_DIR}/cmake/EmbedBinaryScript.cmake"
        DEPENDS "${file}" "${CMAKE_SOURCE_DIR}/cmake/EmbedBinaryScript.cmake"
        COMMENT "Embedding ${symbol}"
        VERBATIM)
    target_sources(${target} PRIVATE "${output}")
endfunction()
