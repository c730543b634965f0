# Build-wide switches: linker, debug information, sanitizers, warnings.
include_guard(GLOBAL)

# Every test and bench binary links the whole game, so full debug information costs hundreds of
# megabytes per binary and fills small disks; line tables still give stack traces file:line.
option(DOVALETH_FULL_DEBUG_INFO "Full debug information instead of line tables" OFF)
if(NOT DOVALETH_FULL_DEBUG_INFO)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(_dbg -gline-tables-only)
  else()
    set(_dbg -g1)
  endif()
  foreach(_cfg DEBUG RELWITHDEBINFO)
    foreach(_lang C CXX)
      string(REGEX REPLACE "(^| )-g( |$)" "\\1${_dbg}\\2" CMAKE_${_lang}_FLAGS_${_cfg} "${CMAKE_${_lang}_FLAGS_${_cfg}}")
    endforeach()
  endforeach()
endif()

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_link_options(-fuse-ld=lld)
  # The line tables still take most of each binary: compressed at link time they take a
  # third (gdb, addr2line and the sanitizers' symbolizers read them as they are).
  add_link_options(-Wl,--compress-debug-sections=zlib)
endif()

# Thin archives: the static libraries name their objects instead of holding a second copy of
# each (the game library alone is over half a gigabyte of objects in a sanitizer build).
foreach(_lang C CXX)
  set(CMAKE_${_lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${_lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()

if(DOVALETH_SANITIZE)
  # The vptr check probes memory through a pipe: tests that use up the file descriptors on
  # purpose (settings read under EMFILE) would get false reports from it.
  set(_san -fsanitize=address,undefined -fno-sanitize=vptr -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # clang 14's UBSan cannot build coroutine code with the function check on.
    list(APPEND _san -fno-sanitize=function)
  endif()
  # -O1 as the sanitizers advise: binaries half the size and tests faster than at -O0.
  add_compile_options(${_san} -O1)
  add_link_options(${_san})
endif()

function(dovaleth_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()
