# Script half of twinslide_embed_text: writes the file's bytes as a raw array so that any
# content (quotes, backslashes, non-ASCII) survives unchanged.
file(READ ${IN} _hex HEX)
string(LENGTH "${_hex}" _len)
math(EXPR _count "${_len} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _bytes "${_hex}")
file(WRITE ${OUT}
"#include <string_view>\n"
"namespace ${NS} {\n"
"namespace {\n"
"const char bytes[] = {${_bytes} 0};\n"
"}\n"
"extern const std::string_view ${SYMBOL};\n"
"const std::string_view ${SYMBOL}(bytes, ${_count});\n"
"}\n")
