// The heap of a short batch run that touches tens of megabytes once.
//
// With 4 KiB pages such a run takes thousands of page faults, and on a virtual machine each
// costs microseconds: most of a large read or write went into them. pripravitHaldu() lets
// the heap grow in large steps and asks the kernel to back it with transparent huge pages
// (2 MiB at a time). Where that is not available it changes nothing.
#pragma once

// Call first thing in main(), before any large allocation.
void pripravitHaldu();
