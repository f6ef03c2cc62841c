// The pull parser: a buffer that slides over the input, refilled whenever a token runs
// past its end and grown only for a token longer than itself.
#include "JsonVstup.h"

#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// Texts up to this many bytes are shared through the cache of short texts; it has this many
// places, one per hash, the newest text taking its place.
constexpr qsizetype kKratky = 16;
constexpr size_t kMistKratkych = 4096;

bool jeBily(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

int hexCislice(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

JsonVstup::JsonVstup(FILE *odkud, size_t buffer)
    : m_odkud(odkud), m_buffer(std::max<size_t>(buffer, 1)), m_kratke(kMistKratkych)
{
}

void JsonVstup::chyba(const QString &popis) const
{
    throw ChybaJson{m_zahozeno + qint64(m_pos), popis};
}

bool JsonVstup::doplnit(size_t n)
{
    if (m_zacatek) {
        m_zacatek = false;
        rozpoznatKodovani();
    }
    while (m_konec - m_pos < n) {
        if (m_eof)
            return false;
        if (m_pos > 0) {
            std::memmove(m_buffer.data(), m_buffer.data() + m_pos, m_konec - m_pos);
            m_zahozeno += qint64(m_pos);
            m_konec -= m_pos;
            m_pos = 0;
        }
        if (m_konec == m_buffer.size())
            m_buffer.resize(m_buffer.size() * 2);
        const size_t precteno = std::fread(m_buffer.data() + m_konec, 1, m_buffer.size() - m_konec, m_odkud);
        if (precteno == 0) {
            if (std::ferror(m_odkud))
                chyba(QStringLiteral("the input cannot be read"));
            m_eof = true;
        }
        m_konec += precteno;
    }
    return true;
}

void JsonVstup::rozpoznatKodovani()
{
    doplnit(4); // fewer in a shorter input
    const auto *b = reinterpret_cast<const unsigned char *>(m_buffer.data());
    const size_t n = m_konec;
    // Windows tools start UTF-8 with a byte order mark; it is no part of the JSON.
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        m_pos = 3;
        return;
    }
    // UTF-16 shows by its byte order mark, or by a NUL beside each ASCII character, which
    // every JSON document starts with.
    const bool znacka = n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF));
    const bool le = n >= 2 && b[0] != 0 && b[1] == 0 && (n < 4 || b[3] == 0);
    const bool be = n >= 2 && b[0] == 0 && b[1] != 0 && (n < 4 || b[2] == 0);
    if (znacka || le || be)
        chyba(QStringLiteral("the input is UTF-16; the tool reads UTF-8 JSON"));
}

char JsonVstup::dalsiZnakZaMezerou()
{
    for (;;) {
        while (m_pos < m_konec && jeBily(m_buffer[m_pos]))
            ++m_pos;
        if (m_pos < m_konec)
            return m_buffer[m_pos];
        if (!doplnit(1))
            return 0;
    }
}

void JsonVstup::chybaZnaku(const char *popis) const
{
    if (m_pos >= m_konec)
        chyba(QStringLiteral("unexpected end of the document"));
    // A NUL is no end of input: what follows it would go unread.
    if (m_buffer[m_pos] == 0)
        chyba(QStringLiteral("a NUL byte"));
    chyba(QString::fromLatin1(popis));
}

void JsonVstup::chybaKonce()
{
    m_pos = m_konec;
    chyba(QStringLiteral("unexpected end of the document"));
}

void JsonVstup::slovo(const char *s)
{
    const size_t n = std::strlen(s);
    if (!doplnit(n)) {
        // The input ends within the word or right after a mistake in it.
        const size_t zbyva = m_konec - m_pos;
        if (std::memcmp(m_buffer.data() + m_pos, s, zbyva) == 0)
            chybaKonce();
        chyba(QStringLiteral("illegal value"));
    }
    if (std::memcmp(m_buffer.data() + m_pos, s, n) != 0)
        chyba(QStringLiteral("illegal value"));
    m_pos += n;
}

JsonVstup::Druh JsonVstup::druh()
{
    switch (dalsiZnak()) {
    case '{':
        return Druh::Objekt;
    case '[':
        return Druh::Pole;
    case '"':
        return Druh::Text;
    case 't':
    case 'f':
        return Druh::Logicka;
    case 'n':
        return Druh::Null;
    case '-':
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
        return Druh::Cislo;
    default:
        chybaZnaku("illegal value");
    }
}

void JsonVstup::zacatekObjektu()
{
    ocekavat('{', "an object was expected");
    m_urovne.push_back({true, true});
}

void JsonVstup::zacatekPole()
{
    ocekavat('[', "an array was expected");
    m_urovne.push_back({false, true});
}

bool JsonVstup::klic(QString &nazev)
{
    Uroven &u = m_urovne.back();
    char c = dalsiZnak();
    if (c == '}') {
        ++m_pos;
        m_urovne.pop_back();
        return false;
    }
    if (!u.prvni) {
        if (c != ',')
            chybaZnaku("missing value separator");
        ++m_pos;
        c = dalsiZnak();
    }
    u.prvni = false;
    if (c != '"')
        chybaZnaku("missing a member's name");
    nazev = text();
    ocekavat(':', "missing name separator");
    return true;
}

bool JsonVstup::prvek()
{
    Uroven &u = m_urovne.back();
    const char c = dalsiZnak();
    if (c == ']') {
        ++m_pos;
        m_urovne.pop_back();
        return false;
    }
    if (!u.prvni) {
        if (c != ',')
            chybaZnaku("missing value separator");
        ++m_pos;
    }
    u.prvni = false;
    return true;
}

QString JsonVstup::text()
{
    ocekavat('"', "a string was expected");
    size_t i = m_pos;
    bool escape = false;
    bool ascii = true;
    for (;;) {
        if (i >= m_konec) {
            const size_t od = i - m_pos;
            if (!doplnit(od + 1))
                chybaKonce();
            i = m_pos + od;
            continue;
        }
        const auto c = static_cast<unsigned char>(m_buffer[i]);
        if (c == '"')
            break;
        if (c == '\\') {
            escape = true;
            i += 2;
            continue;
        }
        if (c < 0x20) {
            m_pos = i;
            chyba(QStringLiteral("a control character in a string"));
        }
        ascii = ascii && c < 0x80;
        ++i;
    }
    const char *od = m_buffer.data() + m_pos;
    const char *az = m_buffer.data() + i;
    QString s = !ascii || escape                ? dekodovat(od, az, escape)
                : az - od <= kKratky && az > od ? kratky(od, az - od)
                                                : QString::fromLatin1(od, az - od);
    m_pos = i + 1;
    return s;
}

QString JsonVstup::kratky(const char *od, qsizetype n)
{
    const auto stejny = [od, n](const QString &s) {
        if (s.size() != n)
            return false;
        const auto *z = reinterpret_cast<const char16_t *>(s.constData());
        for (qsizetype i = 0; i < n; ++i)
            if (z[i] != char16_t(quint8(od[i])))
                return false;
        return true;
    };
    quint32 h = 2166136261u; // FNV-1a
    for (qsizetype i = 0; i < n; ++i)
        h = (h ^ quint8(od[i])) * 16777619u;
    // Two places per hash, the newer text first: a text that shares its places with another
    // used as often (a departure and an arrival, row after row) does not push it out.
    QString *mista = &m_kratke[h % (kMistKratkych / 2) * 2];
    if (stejny(mista[0]))
        return mista[0];
    if (stejny(mista[1]))
        return mista[1];
    mista[1] = std::exchange(mista[0], QString::fromLatin1(od, n));
    return mista[0];
}

QString JsonVstup::dekodovat(const char *od, const char *az, bool escape)
{
    // An initial byte order mark is a character of the text, not a mark to drop.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString s;
    s.reserve(az - od);
    const char *usek = od;
    auto pridatUsek = [&](const char *konec) {
        if (konec > usek)
            s += utf8(QByteArrayView(usek, konec - usek));
        if (utf8.hasError())
            chyba(QStringLiteral("illegal UTF8 string"));
    };
    if (!escape) {
        pridatUsek(az);
        return s;
    }
    for (const char *p = od; p < az;) {
        if (*p != '\\') {
            ++p;
            continue;
        }
        pridatUsek(p);
        const char e = p[1];
        p += 2;
        switch (e) {
        case '"':
        case '\\':
        case '/':
            s += QChar(e);
            break;
        case 'b':
            s += u'\b';
            break;
        case 'f':
            s += u'\f';
            break;
        case 'n':
            s += u'\n';
            break;
        case 'r':
            s += u'\r';
            break;
        case 't':
            s += u'\t';
            break;
        case 'u': {
            int hodnota = 0;
            for (int k = 0; k < 4; ++k) {
                const int h = p + k < az ? hexCislice(p[k]) : -1;
                if (h < 0)
                    chyba(QStringLiteral("illegal escape sequence"));
                hodnota = hodnota * 16 + h;
            }
            s += QChar(char16_t(hodnota)); // a surrogate stays one, paired or not
            p += 4;
            break;
        }
        default:
            chyba(QStringLiteral("illegal escape sequence"));
        }
        usek = p;
    }
    pridatUsek(az);
    return s;
}

size_t JsonVstup::delkaCisla()
{
    // The length from the position, not an index: a refill moves the bytes.
    size_t n = 0;
    for (;;) {
        if (m_pos + n == m_konec) {
            if (!doplnit(n + 1))
                break;
            continue;
        }
        const char c = m_buffer[m_pos + n];
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'))
            break;
        ++n;
    }
    // The number's grammar: -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
    const char *const konec = m_buffer.data() + m_pos + n;
    const char *z = m_buffer.data() + m_pos;
    auto cifry = [&] {
        const char *start = z;
        while (z < konec && *z >= '0' && *z <= '9')
            ++z;
        return z > start;
    };
    bool dobre = true;
    if (z < konec && *z == '-')
        ++z;
    if (z < konec && *z == '0')
        ++z;
    else
        dobre = cifry();
    if (dobre && z < konec && *z == '.') {
        ++z;
        dobre = cifry();
    }
    if (dobre && z < konec && (*z == 'e' || *z == 'E')) {
        ++z;
        if (z < konec && (*z == '+' || *z == '-'))
            ++z;
        dobre = cifry();
    }
    if (!dobre && z == konec && m_pos + n == m_konec)
        chybaKonce(); // "1e" and the input ends: cut short, not a bad number
    if (!dobre || z != konec)
        chyba(QStringLiteral("illegal number"));
    return n;
}

double JsonVstup::cislo()
{
    dalsiZnak();
    const size_t n = delkaCisla();
    const char *p = m_buffer.data() + m_pos;
    double v = 0;
    if (std::from_chars(p, p + n, v).ec != std::errc())
        v = std::numeric_limits<double>::quiet_NaN(); // beyond the range of a double
    m_pos += n;
    return v;
}

void JsonVstup::preskocit()
{
    const size_t zaklad = m_urovne.size();
    QString nazev;
    for (;;) {
        switch (druh()) {
        case Druh::Objekt:
            zacatekObjektu();
            break;
        case Druh::Pole:
            zacatekPole();
            break;
        case Druh::Text:
            text();
            break;
        case Druh::Cislo:
            m_pos += delkaCisla();
            break;
        case Druh::Logicka:
            slovo(m_buffer[m_pos] == 't' ? "true" : "false");
            break;
        case Druh::Null:
            slovo("null");
            break;
        }
        // Close what ends here; stop where the next value of an open container begins.
        for (;;) {
            if (m_urovne.size() == zaklad)
                return;
            const bool dalsi = m_urovne.back().objekt ? klic(nazev) : prvek();
            if (dalsi)
                break;
        }
    }
}

void JsonVstup::konec()
{
    if (dalsiZnak() != 0 || m_pos < m_konec)
        chybaZnaku("garbage at the end of the document");
}
