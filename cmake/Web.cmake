# The web build: the same sources compiled with emscripten into build-web/
# (index.html, the script, the WebAssembly and the packed assets). Configured
# by tools/web.sh, which first builds SDL2, FreeType, HarfBuzz and SDL2_ttf from
# Debian's sources into TAVRENQUIL_WEB_PREFIX (with HarfBuzz, as the native
# SDL_ttf has it). No tests are built here: the
# browser test (tools/web_test.py) plays the built page.
#
# Beside the native build, the page leaves out what a browser cannot have or
# gives otherwise: libcurl (the statistics go through fetch), SDL_mixer (the
# page is silent until it plays its sounds through the browser), threads,
# and the headless runner's PNG writer.

set(TAVRENQUIL_WEB_PREFIX "" CACHE PATH "Where tools/web_libs.sh installed the libraries")
list(APPEND CMAKE_PREFIX_PATH ${TAVRENQUIL_WEB_PREFIX})
list(APPEND CMAKE_FIND_ROOT_PATH ${TAVRENQUIL_WEB_PREFIX})
# Only those: emscripten's own sysroot has an SDL2 package that would ask
# for its ports. A new prefix (new Debian versions) is looked in afresh.
foreach(package SDL2 freetype harfbuzz SDL2_ttf)
  unset(${package}_DIR CACHE)
endforeach()
find_package(SDL2 REQUIRED CONFIG PATHS ${TAVRENQUIL_WEB_PREFIX} NO_DEFAULT_PATH)
find_package(freetype REQUIRED CONFIG PATHS ${TAVRENQUIL_WEB_PREFIX} NO_DEFAULT_PATH)
# HarfBuzz 6's own CMake package names a folder that is not there and asks
# for threads; SDL_ttf's package takes this one instead.
add_library(harfbuzz::harfbuzz STATIC IMPORTED)
set_target_properties(harfbuzz::harfbuzz PROPERTIES IMPORTED_LOCATION ${TAVRENQUIL_WEB_PREFIX}/lib/libharfbuzz.a
                      INTERFACE_LINK_LIBRARIES freetype)
find_package(SDL2_ttf REQUIRED CONFIG PATHS ${TAVRENQUIL_WEB_PREFIX} NO_DEFAULT_PATH)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# Header-only pieces from the host: nlohmann-json, and the declarations of
# the libraries the native build opens at run time (never opened here).
set(host_include ${CMAKE_CURRENT_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${host_include})
file(CREATE_LINK /usr/include/nlohmann ${host_include}/nlohmann SYMBOLIC)
file(CREATE_LINK /usr/include/SDL2/SDL_mixer.h ${host_include}/SDL_mixer.h SYMBOLIC)

add_library(tavrenquil_web_flags INTERFACE)
# -mtail-call: the sequences' coroutines hand over to one another by
# symmetric transfer, which must not grow the stack.
# The coroutines come from std::experimental (Platform/Core/Coroutine.h), which
# clang 14 warns about in every file.
target_compile_options(tavrenquil_web_flags INTERFACE -Wall -Wextra -Wno-deprecated-experimental-coroutine
                       -mtail-call -fexceptions)
target_compile_definitions(tavrenquil_web_flags INTERFACE PLATFORM_DEFAULT_ASSETS="/assets")
target_include_directories(tavrenquil_web_flags INTERFACE ${CMAKE_CURRENT_SOURCE_DIR} ${host_include}
                           ${CMAKE_CURRENT_BINARY_DIR}/generated)
target_link_libraries(tavrenquil_web_flags INTERFACE SDL2::SDL2-static SDL2_ttf::SDL2_ttf-static
                      freetype)

add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/platform_layers.stamp
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/tools/check_layers.py ${CMAKE_CURRENT_SOURCE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_CURRENT_BINARY_DIR}/platform_layers.stamp
  COMMENT "Checking the engine layer's include lines")
add_custom_target(platform_layers DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/platform_layers.stamp)

file(GLOB_RECURSE web_sources CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_SOURCE_DIR}/Platform/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/Scripts/*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/Scenes/*.cpp)
# The headless runner and the libcurl client stay native.
list(FILTER web_sources EXCLUDE REGEX
     "/Platform/(Headless/(HeadlessBackend|PngWriter|OffscreenTarget)|Net/(Curl|HttpClient))\\.cpp$")
configure_file(App/Version.h.in ${CMAKE_CURRENT_BINARY_DIR}/generated/App/Version.h @ONLY)

add_executable(tavrenquil App/main.cpp ${web_sources})
add_dependencies(tavrenquil platform_layers)
target_link_libraries(tavrenquil PRIVATE tavrenquil_web_flags)
set_target_properties(tavrenquil PROPERTIES OUTPUT_NAME index SUFFIX ".html")
set(web_dir ${CMAKE_CURRENT_SOURCE_DIR}/web)
target_link_options(tavrenquil PRIVATE
  -mtail-call -fexceptions -lidbfs.js
  "SHELL:-s FETCH=1"
  # Debian's emscripten calls its HTML minifier wrongly; the page is small.
  "SHELL:-s MINIFY_HTML=0"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s INITIAL_MEMORY=64MB"
  "SHELL:-s EXIT_RUNTIME=0"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['ccall','FS','addRunDependency','removeRunDependency']"
  "SHELL:-s EXPORTED_FUNCTIONS=['_main','_web_command','_web_share_done','_web_wake']"
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/assets@/assets"
  "SHELL:--exclude-file ${CMAKE_CURRENT_SOURCE_DIR}/assets/Sounds/*.py"
  "SHELL:--shell-file ${web_dir}/shell.html"
  "SHELL:--pre-js ${web_dir}/page.js")
set_property(TARGET tavrenquil APPEND PROPERTY LINK_DEPENDS ${web_dir}/shell.html ${web_dir}/page.js)
