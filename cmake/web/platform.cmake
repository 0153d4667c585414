# The browser build (emcmake cmake, from scripts/web). Included by the top-level CMakeLists.txt in place
# of the desktop's find_package block, before the modules are added.
#
# Platform files: a module's `NAME_web.cpp` takes the place of its `NAME.cpp` here, and the desktop build
# leaves every `*_web.cpp` out (brawl_platform_sources in the top-level CMakeLists.txt).

set(BRAWL_PLATFORM web)
set(BRAWL_OTHER_PLATFORMS)
set(BRAWL_TESTS OFF CACHE BOOL "" FORCE)
set(BRAWL_BENCH OFF CACHE BOOL "" FORCE)

if(NOT BRAWL_WEB_SITE)
  set(BRAWL_WEB_SITE ${CMAKE_BINARY_DIR}/site)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/libraries.cmake)

# emcc's JavaScript optimiser, run at every link, needs acorn, which Debian's node-acorn installs where
# the installed Node does not look: the links get NODE_PATH, so the build works however it is started.
execute_process(COMMAND dpkg -L node-acorn OUTPUT_VARIABLE acorn_files ERROR_QUIET)
string(REGEX MATCH "[^\n]*/acorn/package.json" acorn_package "${acorn_files}")
if(NOT acorn_package)
  message(FATAL_ERROR "Debian's node-acorn is missing: scripts/web installs it")
endif()
get_filename_component(acorn_dir ${acorn_package} DIRECTORY)
get_filename_component(node_modules ${acorn_dir} DIRECTORY)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${node_modules})
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${node_modules})

# C++20 coroutines under the names C++20 gives them (this standard library has them as experimental).
include_directories(SYSTEM ${CMAKE_CURRENT_LIST_DIR}/include)
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Clang's own warnings about code GCC builds cleanly (typeid of a call; fields kept for the scene files).
add_compile_options(-Wno-potentially-evaluated-expression -Wno-unused-private-field)
# One thread, no exceptions caught except in the files that catch them (below): catching costs a call
# through JavaScript at every call site that may throw, which the physics step must not pay.
add_compile_options(-sDISABLE_EXCEPTION_CATCHING=1)

# Called for each target built from sources that may hold a try block.
function(brawl_web_exception_catching target)
  get_target_property(sources ${target} SOURCES)
  foreach(source ${sources})
    if(source MATCHES "\\.cpp$" AND EXISTS ${source})
      file(STRINGS ${source} catches REGEX "catch *\\(")
      if(catches)
        set_property(SOURCE ${source} APPEND PROPERTY COMPILE_OPTIONS -sDISABLE_EXCEPTION_CATCHING=0)
      endif()
    endif()
  endforeach()
endfunction()

# The game as the page loads it: brawl.js and brawl.wasm in build/web, beside the page.
function(brawl_web_game target)
  get_property(modules GLOBAL PROPERTY BRAWL_ENGINE_MODULES)
  foreach(t ${modules} brawl_game brawl_app ${target})
    brawl_web_exception_catching(${t})
  endforeach()
  # The modules are static libraries here (there is no dynamic linking): every object goes in, since
  # types register themselves from objects nothing else refers to.
  set(archives)
  foreach(t ${modules} brawl_game)
    list(APPEND archives $<TARGET_FILE:${t}>)
  endforeach()
  target_link_options(${target} PRIVATE LINKER:--whole-archive ${archives} LINKER:--no-whole-archive)
  set(site ${BRAWL_WEB_SITE})
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site})
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=134217728 -sDISABLE_EXCEPTION_CATCHING=0 -sEXIT_RUNTIME=0
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sINVOKE_RUN=0
    "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
    "-sEXPORTED_RUNTIME_METHODS=['callMain','ccall','FS','IDBFS','addRunDependency','removeRunDependency']"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/settings_storage.js"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/audio_resume.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/settings_storage.js
                                                             ${CMAKE_SOURCE_DIR}/web/audio_resume.js)
endfunction()
