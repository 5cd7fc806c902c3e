# velk_blake3: the official BLAKE3 C implementation as Debian's librust-blake3-dev ships it,
# compiled here with its x86-64 assembly and its own run-time dispatch. Nothing is copied into
# the repository; the newest blake3-* folder of the Cargo registry is used.

set(VELK_BLAKE3_REGISTRY "/usr/share/cargo/registry" CACHE PATH "Folder holding the blake3-* crate folders")
file(GLOB _velk_blake3_dirs LIST_DIRECTORIES true "${VELK_BLAKE3_REGISTRY}/blake3-*/c")
if(NOT _velk_blake3_dirs)
  message(FATAL_ERROR "The BLAKE3 C sources were not found under ${VELK_BLAKE3_REGISTRY}/blake3-*/c. "
                      "Install librust-blake3-dev (scripts/deps) or set VELK_BLAKE3_REGISTRY.")
endif()
list(SORT _velk_blake3_dirs COMPARE NATURAL ORDER DESCENDING)
list(GET _velk_blake3_dirs 0 VELK_BLAKE3_DIR)
message(STATUS "BLAKE3 C sources: ${VELK_BLAKE3_DIR}")

add_library(velk_blake3 STATIC
  ${VELK_BLAKE3_DIR}/blake3.c
  ${VELK_BLAKE3_DIR}/blake3_dispatch.c
  ${VELK_BLAKE3_DIR}/blake3_portable.c
)
target_include_directories(velk_blake3 SYSTEM PUBLIC ${VELK_BLAKE3_DIR})
# Third-party code: its warnings are not ours to fix.
target_compile_options(velk_blake3 PRIVATE -w)

set(_velk_blake3_isas sse2 sse41 avx2 avx512)
set(_velk_blake3_asm)
foreach(isa IN LISTS _velk_blake3_isas)
  list(APPEND _velk_blake3_asm ${VELK_BLAKE3_DIR}/blake3_${isa}_x86-64_unix.S)
endforeach()

set(_velk_blake3_have_asm TRUE)
foreach(file IN LISTS _velk_blake3_asm)
  if(NOT EXISTS ${file})
    set(_velk_blake3_have_asm FALSE)
  endif()
endforeach()

if(_velk_blake3_have_asm)
  enable_language(ASM)
  target_sources(velk_blake3 PRIVATE ${_velk_blake3_asm})
else()
  # Without the assembly, the intrinsics files; each gets only its own instruction set so
  # the dispatch stays the only place that decides what runs.
  message(STATUS "BLAKE3 assembly not found; using the intrinsics sources")
  set(_velk_blake3_flags_sse2 "-msse2")
  set(_velk_blake3_flags_sse41 "-msse4.1")
  set(_velk_blake3_flags_avx2 "-mavx2")
  set(_velk_blake3_flags_avx512 "-mavx512f;-mavx512vl")
  foreach(isa IN LISTS _velk_blake3_isas)
    set(file ${VELK_BLAKE3_DIR}/blake3_${isa}.c)
    target_sources(velk_blake3 PRIVATE ${file})
    set_source_files_properties(${file} PROPERTIES COMPILE_OPTIONS "${_velk_blake3_flags_${isa}}")
  endforeach()
endif()
