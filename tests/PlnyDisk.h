// A full disk for the writes a test makes while an instance lives: the process may write no
// byte more into any regular file (the file size limit set to 0), so a write fails as it does
// on a full disk, for the superuser too. The signal that such a write raises is ignored, and
// both are put back when the instance goes.
#pragma once

#ifdef _WIN32
// Windows has no file size limit to set: there the full disk cannot be made, and says so.
class PlnyDisk {
public:
    // Why a test of a full disk is skipped here; null where it can run.
    static constexpr const char *kNelze = "Windows has no file size limit to set: no full disk can be made";
    bool plny() const { return false; }
};
#else
#include <csignal>
#include <sys/resource.h>

class PlnyDisk {
public:
    static constexpr const char *kNelze = nullptr;

    PlnyDisk()
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        m_nastaveno = getrlimit(RLIMIT_FSIZE, &m_puvodni) == 0;
        if (m_nastaveno) {
            rlimit plny = m_puvodni;
            plny.rlim_cur = 0;
            m_nastaveno = setrlimit(RLIMIT_FSIZE, &plny) == 0;
        }
    }
    ~PlnyDisk()
    {
        if (m_nastaveno)
            setrlimit(RLIMIT_FSIZE, &m_puvodni);
        std::signal(SIGXFSZ, m_signal);
    }
    PlnyDisk(const PlnyDisk &) = delete;
    PlnyDisk &operator=(const PlnyDisk &) = delete;

    // False when the limit could not be set: the test cannot run.
    bool plny() const { return m_nastaveno; }

private:
    rlimit m_puvodni{};
    void (*m_signal)(int) = SIG_DFL;
    bool m_nastaveno = false;
};
#endif
