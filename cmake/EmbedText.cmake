# Turns a text file into a C++ source that defines `const std::string_view <symbol>` in
# namespace <ns> (declare it `extern` where it is used); rebuilt when the file changes.
function(twinslide_embed_text target file ns symbol)
  set(_out ${CMAKE_CURRENT_BINARY_DIR}/embedded_${symbol}.cpp)
  add_custom_command(
    OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${_out} -DNS=${ns} -DSYMBOL=${symbol}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedTextRun.cmake
    DEPENDS ${file} ${PROJECT_SOURCE_DIR}/cmake/EmbedTextRun.cmake
    VERBATIM)
  target_sources(${target} PRIVATE ${_out})
endfunction()
