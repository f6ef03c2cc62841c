// What reading and writing compound files on Windows share: an owning pointer to a COM
// interface and a lock-bytes object in memory.
#pragma once

#include <QByteArray>

#include <utility>

#include <objbase.h>
#include <objidl.h>

namespace CfbWin {

// Holds one reference to a COM interface and releases it.
template <typename T> struct Com {
    T *p = nullptr;
    Com() = default;
    Com(const Com &) = delete;
    Com &operator=(const Com &) = delete;
    Com(Com &&jiny) noexcept : p(jiny.p) { jiny.p = nullptr; }
    Com &operator=(Com &&jiny) noexcept
    {
        std::swap(p, jiny.p);
        return *this;
    }
    ~Com()
    {
        if (p)
            p->Release();
    }
    // Where a function that creates the interface puts it.
    T **adresa() { return &p; }
};

// A lock-bytes object in memory holding a copy of `data` (empty for a new file), growing with
// zeros; null when the memory cannot be had.
Com<ILockBytes> bajtyVPameti(const QByteArray &data = QByteArray());

} // namespace CfbWin
