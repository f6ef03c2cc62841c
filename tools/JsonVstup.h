// A pull parser of JSON that reads its input in pieces: the caller walks the values in
// the order they come and keeps what it wants, so no document of the whole input is ever
// built. Only as much of the input is held as the current token needs.
//
// Every fault of the input (bad syntax, a value of a kind the caller did not expect, bytes
// that are not UTF-8) raises ChybaJson with the offset where it was found. An input cut
// short anywhere in the document is "unexpected end of the document", so a script can tell
// a producer that died mid-write from one that wrote bad JSON. One UTF-8 byte order mark at
// the start is skipped; UTF-16 is refused as such.
#pragma once

#include <QString>

#include <cstdio>
#include <vector>

struct ChybaJson {
    qint64 pozice; // byte offset in the input
    QString popis;
};

class JsonVstup {
public:
    enum class Druh { Objekt, Pole, Text, Cislo, Logicka, Null };

    // The buffer starts with `buffer` bytes and grows for a longer token; tests hand in a
    // small one to make every token cross a refill.
    static constexpr size_t kBuffer = 256 * 1024;
    explicit JsonVstup(FILE *odkud, size_t buffer = kBuffer);
    JsonVstup(const JsonVstup &) = delete;
    JsonVstup &operator=(const JsonVstup &) = delete;

    // The kind of the value that comes next, without taking it.
    Druh druh();

    // An object: zacatekObjektu() takes "{", then each klic() gives the next member's name
    // (its value is the next value to take) until it returns false at "}".
    void zacatekObjektu();
    bool klic(QString &nazev);
    // An array: zacatekPole() takes "[", then each prvek() is true while a value follows.
    void zacatekPole();
    bool prvek();

    QString text();
    // A number beyond the range of a double (1e400) is valid JSON but has no value here:
    // it gives NaN, which no JSON number gives otherwise.
    double cislo();
    // Takes the next value, whatever it holds, without keeping it.
    void preskocit();
    // Only white space may follow the document.
    void konec();

    [[noreturn]] void chyba(const QString &popis) const;

private:
    // Makes at least n bytes from the current position readable; false at the end of input.
    // A refill may move the bytes: keep offsets from m_pos across it, never indices.
    bool doplnit(size_t n);
    void rozpoznatKodovani();
    // The next byte after white space, not taken; 0 at the end of input (m_pos is then at
    // m_konec) and for a NUL byte (it is not). Inline for the common case of a token right
    // at the position, which is most of a compact table.
    char dalsiZnak()
    {
        if (m_pos < m_konec) {
            const char c = m_buffer[m_pos];
            if (static_cast<unsigned char>(c) > ' ')
                return c;
        }
        return dalsiZnakZaMezerou();
    }
    char dalsiZnakZaMezerou();
    void ocekavat(char c, const char *popis)
    {
        if (dalsiZnak() != c)
            chybaZnaku(popis);
        ++m_pos;
    }
    // The byte at the position, just given by dalsiZnak(), is not what the syntax wants:
    // the end of input and a NUL byte get their own messages, any other byte `popis`.
    [[noreturn]] void chybaZnaku(const char *popis) const;
    [[noreturn]] void chybaKonce();
    size_t delkaCisla();
    void slovo(const char *s);
    QString dekodovat(const char *od, const char *az, bool escape);
    QString kratky(const char *od, qsizetype n);

    FILE *m_odkud;
    std::vector<char> m_buffer;
    size_t m_pos = 0;
    size_t m_konec = 0;
    qint64 m_zahozeno = 0; // bytes of the input before the buffer's start
    bool m_eof = false;
    bool m_zacatek = true; // the input's first bytes are not looked at yet
    struct Uroven {
        bool objekt;
        bool prvni; // nothing of it taken yet
    };
    std::vector<Uroven> m_urovne; // the arrays and objects open now, innermost last
    // Short plain texts seen lately, by a hash of their bytes: a timetable repeats the same
    // few hundred times over thousands of cells, and equal texts then share one string
    // instead of costing an allocation each.
    std::vector<QString> m_kratke;
};
