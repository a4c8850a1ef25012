# Shared compiler settings for Velmo's own targets.

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "" FORCE)
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

# GLib headers (the calendar store, the secret service) use `signals` as an identifier.
add_compile_definitions(QT_NO_KEYWORDS)

# Fuzzing builds everything with coverage for libFuzzer and the sanitizers;
# only the fuzz programs link libFuzzer's main.
if(VELMO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VELMO_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  # Without UBSan's function check: clang 14 with coverage cannot assemble
  # it around some coroutines ("Cannot represent a difference across sections").
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(VELMO_SANITIZE)
  # g++ leaves float-to-integer overflow out of "undefined"; clang's fuzz
  # builds have it, and the suite replays what they found.
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

function(velmo_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(VELMO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# AUTOMOC reruns when a header it already knows changes, but not when the
# source glob brings in a new one (after a pull or a merge): the build then
# fails to link for want of the new class's moc output. The target's source
# list, kept in a file that is rewritten only when the list changes and that
# the configure step depends on, puts the list among the moc step's inputs.
function(velmo_automoc_follows_sources target)
  get_target_property(sources ${target} SOURCES)
  list(SORT sources)
  string(REPLACE ";" "\n" listing "${sources}")
  set(file "${CMAKE_CURRENT_BINARY_DIR}/${target}-sources.txt")
  file(CONFIGURE OUTPUT "${file}" CONTENT "${listing}\n")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
endfunction()
