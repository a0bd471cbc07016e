# The browser build: emscripten's toolchain with Debian's header-only
# libraries. The headers are seen through a folder of their own, never
# through /usr/include, so emscripten's C library is the one compiled in.
set(CMAKE_POSITION_INDEPENDENT_CODE OFF)
set(ff_web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${ff_web_include})
file(CREATE_LINK /usr/include/nlohmann ${ff_web_include}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${ff_web_include})

# A browser downloads the code before it plays: outside Debug it is optimised
# for size across the whole program (a fifth smaller compressed; the game's
# work per frame stays a fraction of a millisecond).
add_compile_options($<$<NOT:$<CONFIG:Debug>>:-Oz> $<$<NOT:$<CONFIG:Debug>>:-flto>)
add_link_options($<$<NOT:$<CONFIG:Debug>>:-Oz> $<$<NOT:$<CONFIG:Debug>>:-flto>)
