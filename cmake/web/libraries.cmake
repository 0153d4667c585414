# The browser build's libraries, under the names the desktop build finds them by, so every module's
# CMakeLists.txt is the same for both. The compiled ones come from scripts/web's prefixes (Debian sources
# built with emcc, listed in prefixes.cmake); the header-only ones are the Debian packages' headers,
# linked into a folder of their own so the host's system headers stay out of sight.

if(NOT BRAWL_WEB_DEPS)
  set(BRAWL_WEB_DEPS ${CMAKE_SOURCE_DIR}/build/web-deps)
endif()
if(NOT EXISTS ${BRAWL_WEB_DEPS}/prefixes.cmake)
  message(FATAL_ERROR "No browser libraries in ${BRAWL_WEB_DEPS}: build with scripts/web")
endif()
include(${BRAWL_WEB_DEPS}/prefixes.cmake)

# The prefix of Debian source package `package`.
function(brawl_web_prefix package out)
  foreach(prefix ${BRAWL_WEB_PREFIXES})
    get_filename_component(name ${prefix} NAME)
    if(name MATCHES "^${package}-[0-9]")
      set(${out} ${prefix} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "scripts/web has not built ${package}")
endfunction()

function(brawl_web_library target)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBRARIES;DEFINITIONS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
                                             INTERFACE_LINK_LIBRARIES "${arg_LIBRARIES}"
                                             INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINITIONS}")
endfunction()

brawl_web_prefix(libsdl2 sdl)
brawl_web_prefix(libsdl2-mixer mixer)
brawl_web_prefix(bullet bullet)
brawl_web_prefix(recastnavigation recast)
brawl_web_prefix(freetype freetype)
brawl_web_prefix(sqlite3 sqlite)
brawl_web_prefix(imgui imgui)

set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(dir nlohmann glm fmt CLI)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: scripts/web installs the Debian package that has it")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${host_headers}/${dir} SYMBOLIC)
endforeach()

brawl_web_library(SDL2::SDL2 INCLUDES ${sdl}/include ${sdl}/include/SDL2 LIBRARIES ${sdl}/lib/libSDL2.a)
brawl_web_library(SDL2_mixer::SDL2_mixer INCLUDES ${mixer}/include/SDL2 LIBRARIES ${mixer}/lib/libSDL2_mixer.a SDL2::SDL2)
brawl_web_library(Freetype::Freetype INCLUDES ${freetype}/include/freetype2 LIBRARIES ${freetype}/lib/libfreetype.a)
brawl_web_library(SQLite::SQLite3 INCLUDES ${sqlite}/include LIBRARIES ${sqlite}/lib/libsqlite3.a)
brawl_web_library(PkgConfig::BULLET INCLUDES ${bullet}/include/bullet
                  LIBRARIES ${bullet}/lib/libBulletDynamics.a ${bullet}/lib/libBulletCollision.a ${bullet}/lib/libLinearMath.a)
brawl_web_library(nlohmann_json::nlohmann_json INCLUDES ${host_headers})
brawl_web_library(glm::glm INCLUDES ${host_headers})
brawl_web_library(CLI11::CLI11 INCLUDES ${host_headers})
# fmt's compiled part is its header-only form: the same source, built into each user.
brawl_web_library(fmt::fmt INCLUDES ${host_headers} DEFINITIONS FMT_HEADER_ONLY)
# The browser supplies these: WebGL 2 through the GLES 3 headers, fetch for HTTP, one thread.
foreach(target GLEW::GLEW OpenGL::OpenGL OpenGL::EGL CURL::libcurl Threads::Threads)
  brawl_web_library(${target})
endforeach()

set(RECAST_INCLUDE_DIR ${recast}/include/recastnavigation)
set(RECAST_LIB ${recast}/lib/libRecast.a)
set(DETOUR_LIB ${recast}/lib/libDetour.a)
set(DETOUR_CROWD_LIB ${recast}/lib/libDetourCrowd.a)
set(STB_INCLUDE_DIR /usr/include/stb)
set(IMGUI_INCLUDE_DIR ${imgui}/include/imgui)
set(IMGUI_LIB ${imgui}/lib/libimgui.a)
# Debian's libstb is a compiled library; in the browser the same headers compile its two parts here.
add_library(stb STATIC ${CMAKE_CURRENT_LIST_DIR}/stb_implementation.c)
target_include_directories(stb SYSTEM PRIVATE ${STB_INCLUDE_DIR})
