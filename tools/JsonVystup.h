// A JSON writer that streams into a FILE: values go straight into a buffer that is flushed
// as it fills, so a table of any size costs the buffer and not a document in memory.
// Strings are written as UTF-8, escaped the way QJsonDocument's compact form escapes them;
// a lone surrogate is kept as a \u escape so that reading the text back gives it again.
#pragma once

#include <QString>

#include <cstdio>
#include <string_view>
#include <vector>

class JsonVystup {
public:
    explicit JsonVystup(FILE *kam);
    JsonVystup(const JsonVystup &) = delete;
    JsonVystup &operator=(const JsonVystup &) = delete;

    // Punctuation and names as they are: "{", "],[", "\"rows\":" ...
    void syrove(std::string_view s)
    {
        if (m_volno < s.size())
            vyprazdnit(s.size());
        for (const char c : s)
            *m_kde++ = c;
        m_volno -= s.size();
    }
    void znak(char c)
    {
        if (m_volno < 1)
            vyprazdnit(1);
        *m_kde++ = c;
        --m_volno;
    }
    void cislo(long long v);
    void logicka(bool v) { syrove(v ? "true" : "false"); }
    void text(const QString &s);

    // Writes out what is buffered; false (with errno kept in chyba()) when the output
    // refused any of it, now or before.
    bool dokoncit();
    int chyba() const { return m_chyba; }

private:
    void vyprazdnit(size_t potreba);

    FILE *m_kam;
    std::vector<char> m_buffer;
    char *m_kde;
    size_t m_volno;
    int m_chyba = 0;
};
