# The browser build (the `web` preset): every library comes from the prefix
# that scripts/install-web-deps fills; the emscripten sysroot's own SDL2
# config would ask for a download, so the prefix is searched first.
set(MOONBROOM_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps" CACHE PATH "Libraries built by scripts/install-web-deps")
if(NOT EXISTS "${MOONBROOM_WEB_DEPS}/complete")
  message(FATAL_ERROR "No web libraries in ${MOONBROOM_WEB_DEPS}: run scripts/install-web-deps (make web does)")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${MOONBROOM_WEB_DEPS}")
list(PREPEND CMAKE_PREFIX_PATH "${MOONBROOM_WEB_DEPS}")
set(SDL2_DIR "${MOONBROOM_WEB_DEPS}/lib/cmake/SDL2")
set(SQLite3_INCLUDE_DIR "${MOONBROOM_WEB_DEPS}/include")
set(SQLite3_LIBRARY "${MOONBROOM_WEB_DEPS}/lib/libsqlite3.a")

# Both asset folders are one in the page: web/'s packed /assets.
set(MOONBROOM_SOURCE_ASSETS /assets)
set(MOONBROOM_BUILD_ASSETS /assets)

# The game reports bad data with exceptions: they must be caught in the browser
# too. WebAssembly's own exceptions, not emscripten's JavaScript ones, which
# route every call that may throw through JavaScript (the first frame took a
# quarter longer with them, and the wasm was larger).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# libc++ 13 lacks <coroutine> and floating-point <charconv>: engine/compat fills them in.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/engine/compat")
# ...whose coroutine names clang 14 then reports as the experimental ones.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The desktop's g++ does not report unused constants; the two builds should
# fail on the same warnings.
add_compile_options(-Wno-unused-const-variable)

# The static builds of the SDL libraries name their targets X::X-static only.
function(moonbroom_web_alias name)
  if(NOT TARGET ${name}::${name} AND TARGET ${name}::${name}-static)
    add_library(${name}::${name} INTERFACE IMPORTED)
    target_link_libraries(${name}::${name} INTERFACE ${name}::${name}-static)
  endif()
endfunction()

# The desktop's automation (the driver on standard input, headless runs) has
# no place in a page.
function(moonbroom_web_engine target)
  foreach(name SDL2_image SDL2_ttf SDL2_mixer)
    moonbroom_web_alias(${name})
  endforeach()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources EXCLUDE REGEX "engine/app/(Driver|DriverTokens|HeadlessRunner)\\.cpp$")
  set_property(TARGET ${target} PROPERTY SOURCES ${sources})
endfunction()

# The page: moonbroom.js, .wasm and .data (the assets) next to web/'s files
# in ${CMAKE_BINARY_DIR}/site, a folder any static web host can serve.
function(moonbroom_web_page target font_dir)
  set(site "${CMAKE_BINARY_DIR}/site")
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${site}" SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=33554432
    -sEXIT_RUNTIME=0
    -lidbfs.js
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/progress.js"
    # SDL's audio code calls these library functions without declaring them.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.txt"
    "-sEXPORTED_FUNCTIONS=@${CMAKE_SOURCE_DIR}/web/exported-functions.txt"
    "-sEXPORTED_RUNTIME_METHODS=@${CMAKE_SOURCE_DIR}/web/runtime-methods.txt"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    # The lettering font is the page's own file, which the page hands to the
    # game (web/page/page.js): packed here too, it would download twice.
    "SHELL:--preload-file ${font_dir}/lobster.otf@/assets/fonts/lobster.otf"
    "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/fonts")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    "${CMAKE_SOURCE_DIR}/web/library-functions.txt" "${CMAKE_SOURCE_DIR}/web/exported-functions.txt"
    "${CMAKE_SOURCE_DIR}/web/runtime-methods.txt" "${CMAKE_SOURCE_DIR}/web/progress.js")
  # The assets are packed when the page links: a changed asset must relink it.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${assets})
  file(GLOB page_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/page/*")
  add_custom_target(moonbroom_page ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory "${site}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_files} "${site}"
    # The page's own lettering, the game's font, for phones that lack it.
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${font_dir}/Comfortaa-Bold.ttf" "${site}"
    DEPENDS ${page_files}
    COMMENT "Copying the page into ${site}")
  # Brotli and gzip copies beside each file, for hosts (and web/serve.mjs)
  # that send them to browsers that accept them; unchanged files are skipped.
  find_program(MOONBROOM_NODE node REQUIRED)
  add_custom_target(moonbroom_compressed ALL
    COMMAND ${MOONBROOM_NODE} "${CMAKE_SOURCE_DIR}/web/compress.mjs" "${site}"
    COMMENT "Compressing the page in ${site}")
  add_dependencies(moonbroom_compressed ${target} moonbroom_page)
endfunction()
