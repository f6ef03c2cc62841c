// Huge pages for the heap, on Linux with glibc; a no-op elsewhere.
#include "Halda.h"

#include <cstdlib> // defines __GLIBC__ where it applies

#if defined(__linux__) && defined(__GLIBC__)

#include <cstdint>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {
// The stretch of the heap below its first huge page, held for the whole run.
void *volatile predsin = nullptr;
} // namespace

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
    // More than glibc's first heap leaves on top, so the heap takes its step now. Through a
    // volatile pointer: the compiler may drop a malloc whose block is never used.
    constexpr std::size_t kSonda = 256 << 10;
    void *volatile sonda = std::malloc(kSonda);
    const auto volne = reinterpret_cast<std::uintptr_t>(sonda);
    std::free(sonda); // back into the top of the heap, which now begins there again
    const auto po = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (sonda == nullptr || po - pred < std::uintptr_t(kKrok))
        return; // the heap could not take its step in place: it keeps the ordinary pages
    // The step wrote the header of the heap's top just past the probe. A huge page can
    // back only a range nobody has touched yet, so the advice starts at the first 2 MiB
    // boundary after that header.
    const std::uintptr_t od = (volne + kSonda + 64 + kVelkaStranka - 1) & ~(kVelkaStranka - 1);
    const std::uintptr_t az = po & ~(kVelkaStranka - 1);
    if (az <= od || madvise(reinterpret_cast<void *>(od), az - od, MADV_HUGEPAGE) != 0)
        return;
    // Below that boundary the heap keeps small pages, and the table would be built there
    // first, a fault per 4 KiB. That stretch is taken once and never used (nor touched
    // beyond its ends), so that what follows starts on huge pages.
    predsin = std::malloc(od - volne);
}

#else

void pripravitHaldu() {}

#endif
