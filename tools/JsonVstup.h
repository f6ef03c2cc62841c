// A pull parser of JSON that reads its input in pieces: the caller walks the values in
// the order they come and keeps what it wants, so no document of the whole input is ever
// built. Only as much of the input is held as the current token needs.
//
// Every fault of the input (bad syntax, a value of a kind the caller did not expect, bytes
// that are not UTF-8) raises ChybaJson with the offset where it was found.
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

    explicit JsonVstup(FILE *odkud);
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
    double cislo();
    // Takes the next value, whatever it holds, without keeping it.
    void preskocit();
    // Only white space may follow the document.
    void konec();

    [[noreturn]] void chyba(const QString &popis) const;

private:
    // Makes at least n bytes from the current position readable; false at the end of input.
    bool doplnit(size_t n);
    // The next byte after white space, not taken; 0 at the end of input. Inline for the
    // common case of a token right at the position, which is most of a compact table.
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
            chybaOcekavani(popis);
        ++m_pos;
    }
    [[noreturn]] void chybaOcekavani(const char *popis) const;
    void slovo(const char *s);
    QString dekodovat(const char *od, const char *az, bool escape);
    QString kratky(const char *od, qsizetype n);

    FILE *m_odkud;
    std::vector<char> m_buffer;
    size_t m_pos = 0;
    size_t m_konec = 0;
    qint64 m_zahozeno = 0; // bytes of the input before the buffer's start
    bool m_eof = false;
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
