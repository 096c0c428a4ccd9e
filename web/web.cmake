# The browser build, included from the top CMakeLists.txt under emcc. The game's sources are the
# desktop ones; only the libraries, the page and the link differ.

set(UPDRAFT_WEB_LIBS "${CMAKE_SOURCE_DIR}/build/web-libs" CACHE PATH
    "Where web/build_libraries.sh put the browser builds of SDL2, SDL2_image, SDL2_ttf, SQLite and Box2D")
if(NOT EXISTS "${UPDRAFT_WEB_LIBS}/.complete-v2")
  message(FATAL_ERROR "No browser libraries in ${UPDRAFT_WEB_LIBS}: run web/build_libraries.sh "
                      "${UPDRAFT_WEB_LIBS} first (scripts/web does)")
endif()

# Tests and benchmarks run on the desktop build; the browser has its own test in web/test.
set(UPDRAFT_TESTS OFF CACHE BOOL "" FORCE)
set(UPDRAFT_BENCH OFF CACHE BOOL "" FORCE)

add_library(updraft_web_libraries INTERFACE)
target_include_directories(updraft_web_libraries SYSTEM INTERFACE
  "${UPDRAFT_WEB_LIBS}/include" "${UPDRAFT_WEB_LIBS}/include/SDL2")
target_link_libraries(updraft_web_libraries INTERFACE
  "${UPDRAFT_WEB_LIBS}/lib/libSDL2_image.a" "${UPDRAFT_WEB_LIBS}/lib/libSDL2_ttf.a"
  "${UPDRAFT_WEB_LIBS}/lib/libfreetype.a" "${UPDRAFT_WEB_LIBS}/lib/libSDL2.a"
  "${UPDRAFT_WEB_LIBS}/lib/libsqlite3.a" "${UPDRAFT_WEB_LIBS}/lib/libbox2d.a")
# The toolchain's C++ library lacks a few C++20 pieces; web/compat fills them in.
target_include_directories(updraft_web_libraries INTERFACE "${CMAKE_SOURCE_DIR}/web/compat")
# Its compiler still takes coroutines from the experimental namespace, and says so on each one.
target_compile_options(updraft_web_libraries INTERFACE
  "SHELL:-include ${CMAKE_SOURCE_DIR}/web/compat/web_compat.hpp" -Wno-deprecated-experimental-coroutine)

set(UPDRAFT_LIBRARIES updraft_web_libraries)
# The assets are packed into the page's data file at this path.
set(UPDRAFT_ASSET_DIR "/assets")

function(UpdraftWebPage target)
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    # WebGL 2 makes this toolchain's SDL warn about a buffer on every frame.
    -sMAX_WEBGL_VERSION=1
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    # SDL's audio calls these from JavaScript; without them it throws before the first frame. (A file,
    # since their names begin with '$' and no quoting carries that through both ninja and the shell.)
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_functions.json"
    "-sEXPORTED_FUNCTIONS=[_main,_UpdraftDumpState,_UpdraftDumpPrefs]"
    "-sEXPORTED_RUNTIME_METHODS=[ccall,UTF8ToString,FS]"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/index.html" "$<TARGET_FILE_DIR:${target}>/index.html"
    VERBATIM)
endfunction()
