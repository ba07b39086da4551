# The web build (the `web` preset, through scripts/web): the same game compiled by emscripten
# against libraries built for WebAssembly (scripts/web-deps, found through
# CMAKE_FIND_ROOT_PATH). Threads everywhere, as the hint search runs on a worker; exceptions
# on, as the level reader and the JSON parser throw inside their own calls; tail calls for the
# routines that resume each other.
set(TWINSLIDE_WEB_FLAGS -pthread -fexceptions -mtail-call)
# Only those tail calls, none of the optimiser's own: emscripten's LLVM turns a call that passes
# a struct by value (a copy in the caller's stack frame) into a tail call after that frame is
# given back, so the callee's own frame overwrites the copy (llvm-project issues 66216 and
# 124443). At -Os a std::function<TileRole(Cell)> forwarded its Cell that way and the start of
# a level read every cell of a row as its first: stars in place of the ball. The routines'
# tail calls are required ones and stay. web/test/call_probe.cpp shows the fault.
target_compile_options(twinslide_options INTERFACE ${TWINSLIDE_WEB_FLAGS}
  -fno-optimize-sibling-calls)
target_link_options(twinslide_options INTERFACE ${TWINSLIDE_WEB_FLAGS})
# What libc++ 13 lacks of C++20 (coroutines in std, stop tokens, jthread), in front of it.
target_include_directories(twinslide_options SYSTEM BEFORE INTERFACE
  ${PROJECT_SOURCE_DIR}/web/compat)

# A page: the program linked to NAME.js (the packaged emscripten cannot minify a generated
# .html) with the shell web/index.html and its save worker beside it, in build/web/FOLDER,
# ready to serve.
function(twinslide_web_page target folder)
  set(page ${CMAKE_BINARY_DIR}/${folder})
  set_target_properties(${target} PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${page})
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    # Workers made with the page, so none waits for the browser: the hint search, and the
    # start's art, content and store.
    -sPTHREAD_POOL_SIZE=6
    -sEXIT_RUNTIME=0 -sENVIRONMENT=web,worker
    -sEXPORTED_RUNTIME_METHODS=[FS,ccall]
    # What SDL's own page code calls (its audio resumes the browser's audio context): in a
    # response file, as the names start with a '$' that a shell would take.
    @${PROJECT_SOURCE_DIR}/web/link.rsp
    -lidbfs.js)
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  set(TWINSLIDE_PAGE_SCRIPT ${name}.js)
  configure_file(${PROJECT_SOURCE_DIR}/web/index.html ${page}/index.html @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/web/save-worker.js ${page}/save-worker.js COPYONLY)
endfunction()

# The yardstick for the start: a bare SDL page that opens the same canvas and presents once.
add_executable(bare_sdl_web ${PROJECT_SOURCE_DIR}/bench/bare_sdl.cpp)
set_target_properties(bare_sdl_web PROPERTIES OUTPUT_NAME bare_sdl)
target_link_libraries(bare_sdl_web PRIVATE twinslide_options PkgConfig::SDL2)
twinslide_web_page(bare_sdl_web page-bare)

# The check that calls hand structs over whole under the game's compile flags (run by
# scripts/web-test under Node): one file with the wasm inside, nothing to serve.
add_executable(call_probe ${PROJECT_SOURCE_DIR}/web/test/call_probe.cpp)
target_link_libraries(call_probe PRIVATE twinslide_options)
target_link_options(call_probe PRIVATE -sSINGLE_FILE=1 -sENVIRONMENT=node,worker)
