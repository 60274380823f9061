# Compiler settings shared by every target.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # Precompiled headers are only cacheable with these sloppiness flags; paths relative to the
  # checkout let a fresh clone elsewhere reuse the cache.
  set(_ccache_launcher ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=true CCACHE_MAXSIZE=20G
      ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_ccache_launcher})
endif()

# -O2 as distributions build: -O3 doubled the compile time of template-heavy files for no
# measured gain.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

add_compile_options(-Wall -Wextra -Wno-missing-field-initializers)
# mold links the many test programs several times faster than ld; scripts/install-deps.sh brings it.
find_program(OSTREL_MOLD mold)
if(OSTREL_MOLD)
  add_link_options(-fuse-ld=mold)
endif()
# GCC 12's optimiser reports std::string inside std::variant (bound SQL values) as maybe
# uninitialised or as an oversized copy: known false positives of that release.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-Wno-maybe-uninitialized> $<$<NOT:$<CONFIG:Debug>>:-Wno-stringop-overflow>)
endif()
add_compile_definitions(QT_NO_KEYWORDS)

if(OSTREL_SANITIZE)
  # UBSan's null and alignment checks guard every memory access and take a fifth of this build's
  # compile time; a read or write through null still faults, and AddressSanitizer reports where.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=null,alignment -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Fewer, larger translation units: the heavy headers and the templates they instantiate (Qt, QCoro,
# JSON, GoogleTest) are compiled once per batch instead of once per file, which is most of a cold
# build. A file's internal names must therefore differ from those of the other files of its target.
# Off for a tree that rebuilds from a warm ccache: a batch's source names its files by absolute path,
# so a batch never hits the cache of another checkout.
option(OSTREL_UNITY "Build every target in batches of files" ON)
set(CMAKE_UNITY_BUILD ${OSTREL_UNITY})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
if(OSTREL_UNITY)
  # GCC warns when a type of a file's own namespace is used outside the compiler's main file, which
  # in a batch is every file.
  add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endif()

# The sanitizer build checks our C++; QML compiled ahead of time to C++ would only lengthen its
# build, so there the QML is compiled to byte code alone. The Release build keeps the C++.
function(ostrel_qml_compiling target)
  if(OSTREL_SANITIZE)
    set_target_properties(${target} PROPERTIES QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
  endif()
endfunction()

if(OSTREL_FUZZ)
  # Coverage for libFuzzer in every library; the fuzz targets themselves link the fuzzer.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# One library per subsystem folder; sources are picked up from the folder so adding a file
# needs no edit here.
function(ostrel_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_precompile_headers(${name} REUSE_FROM ostrel_pch)
endfunction()

# One precompiled header for every library instead of one each, each as long to compile as a batch
# of sources. GCC takes it only where every macro it was built with is defined alike, so its owner
# links nothing that every library does not.
function(ostrel_precompiled_header name)
  cmake_parse_arguments(ARG "" "" "HEADERS;DEPS" ${ARGN})
  add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()
