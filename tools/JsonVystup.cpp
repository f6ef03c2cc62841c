// The streaming JSON writer: one buffer, filled in place and written out whole.
#include "JsonVystup.h"

#include <algorithm>
#include <cerrno>
#include <charconv>

namespace {

// Capacity the buffer starts with; vyprazdnit() enlarges it only when a single piece needs more.
constexpr size_t kBuffer = 256 * 1024;
// The most one UTF-16 unit (or a surrogate pair) can take: "\uXXXX" or four UTF-8 bytes.
constexpr size_t kNejvic = 6;

} // namespace

JsonVystup::JsonVystup(FILE *kam) : m_kam(kam), m_buffer(kBuffer), m_kde(m_buffer.data()), m_volno(kBuffer) {}

// Writes everything between the buffer's start and m_kde, then resets m_kde to the start. The
// resize comes after the write, so no pending bytes are lost, and m_kde is taken from data() again
// because a resize may move the storage.
void JsonVystup::vyprazdnit(size_t potreba)
{
    const size_t n = size_t(m_kde - m_buffer.data());
    // After a failure nothing more is written; the caller learns of it from dokoncit().
    if (n > 0 && m_chyba == 0) {
        // errno is cleared first, so a short write that sets no errno is reported as EIO rather
        // than as some earlier errno value.
        errno = 0;
        if (std::fwrite(m_buffer.data(), 1, n, m_kam) != n)
            m_chyba = errno != 0 ? errno : EIO;
    }
    if (potreba > m_buffer.size())
        m_buffer.resize(potreba);
    m_kde = m_buffer.data();
    m_volno = m_buffer.size();
}

bool JsonVystup::dokoncit()
{
    vyprazdnit(0);
    if (m_chyba == 0) {
        errno = 0;
        // ferror also catches a failure the stream recorded on some earlier write.
        if (std::fflush(m_kam) != 0 || std::ferror(m_kam))
            m_chyba = errno != 0 ? errno : EIO;
    }
    return m_chyba == 0;
}

void JsonVystup::cislo(long long v)
{
    // Twenty characters fit any long long, for example -9223372036854775808.
    char d[24];
    const auto [konec, ec] = std::to_chars(d, d + sizeof d, v);
    syrove(std::string_view(d, size_t(konec - d)));
}

void JsonVystup::text(const QString &s)
{
    static const char hex[] = "0123456789abcdef";
    znak('"');
    const auto *p = reinterpret_cast<const char16_t *>(s.constData());
    const char16_t *const konec = p + s.size();
    while (p < konec) {
        // Room for one escaped unit is guaranteed here, so the branches below write without
        // checking space.
        if (m_volno < kNejvic)
            vyprazdnit(kNejvic);
        // A run of plain ASCII goes over as it is, as far as the buffer reaches.
        const char16_t *mez = p + std::min<size_t>(size_t(konec - p), m_volno);
        char *ven = m_kde;
        while (p < mez && *p >= 0x20 && *p < 0x80 && *p != u'"' && *p != u'\\')
            *ven++ = char(*p++);
        m_volno -= size_t(ven - m_kde);
        m_kde = ven;
        // With m_volno 10 and a run of seven ASCII units, three bytes remain, fewer than kNejvic,
        // so the loop goes back to flush before handling the next unit.
        if (p == konec || m_volno < kNejvic)
            continue;

        const char16_t u = *p++;
        char *z = m_kde;
        if (u < 0x80) {
            *z++ = '\\';
            switch (u) {
            case u'"':
                *z++ = '"';
                break;
            case u'\\':
                *z++ = '\\';
                break;
            case u'\b':
                *z++ = 'b';
                break;
            case u'\f':
                *z++ = 'f';
                break;
            case u'\n':
                *z++ = 'n';
                break;
            case u'\r':
                *z++ = 'r';
                break;
            case u'\t':
                *z++ = 't';
                break;
            default:
                *z++ = 'u';
                *z++ = '0';
                *z++ = '0';
                *z++ = hex[u >> 4];
                *z++ = hex[u & 0xF];
                break;
            }
        } else if (u < 0x800) {
            *z++ = char(0xC0 | (u >> 6));
            *z++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u) && p < konec && QChar::isLowSurrogate(*p)) {
            const char32_t k = QChar::surrogateToUcs4(u, *p++);
            *z++ = char(0xF0 | (k >> 18));
            *z++ = char(0x80 | ((k >> 12) & 0x3F));
            *z++ = char(0x80 | ((k >> 6) & 0x3F));
            *z++ = char(0x80 | (k & 0x3F));
        } else if (QChar::isSurrogate(u)) {
            *z++ = '\\';
            *z++ = 'u';
            for (int posun = 12; posun >= 0; posun -= 4)
                *z++ = hex[(u >> posun) & 0xF];
        } else {
            *z++ = char(0xE0 | (u >> 12));
            *z++ = char(0x80 | ((u >> 6) & 0x3F));
            *z++ = char(0x80 | (u & 0x3F));
        }
        m_volno -= size_t(z - m_kde);
        m_kde = z;
    }
    znak('"');
}
