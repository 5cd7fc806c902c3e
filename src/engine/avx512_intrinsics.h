#pragma once
// The AVX-512 intrinsics for the kernels compiled with them. GCC 12 takes the deliberately
// undefined inputs inside these intrinsics for uninitialised variables (fixed in GCC 13); the
// exemption covers the header only.

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
#include <immintrin.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
