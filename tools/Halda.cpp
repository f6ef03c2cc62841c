// Huge pages for the heap, on Linux with glibc; a no-op elsewhere.
#include "Halda.h"

#include <cstdlib> // defines __GLIBC__ where it applies

#if defined(__linux__) && defined(__GLIBC__)

#include <cstdint>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

void pripravitHaldu()
{
    constexpr std::uintptr_t kVelkaStranka = 2u << 20;
    constexpr int kKrok = 64 << 20;
    // Buffers of up to 32 MiB (the most glibc allows here) come from the heap as well, so
    // that they fall under the advice and freed ones are reused rather than unmapped; the
    // heap grows in steps of 64 MiB of address space (not of memory: only what is touched
    // is backed) and is not trimmed in between.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TOP_PAD, kKrok);
    mallopt(M_TRIM_THRESHOLD, 2 * kKrok);

    const auto pred = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // More than is left on top, so the heap takes its step now. Through a volatile pointer:
    // the compiler may drop a malloc whose block is never used.
    void *volatile krok = std::malloc(kVelkaStranka);
    std::free(krok);
    const auto po = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t od = (pred + kVelkaStranka - 1) & ~(kVelkaStranka - 1);
    const std::uintptr_t az = po & ~(kVelkaStranka - 1);
    // A heap that could not grow in place (sbrk unchanged) gets no advice; a kernel that
    // refuses it leaves the ordinary pages.
    if (az > od)
        madvise(reinterpret_cast<void *>(od), az - od, MADV_HUGEPAGE);
}

#else

void pripravitHaldu() {}

#endif
