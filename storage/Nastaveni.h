// The settings file Pendlovka.ini beside the program: section "hlavní" with seven keys.
//
// IniSoubor is a small INI reader and writer of our own: keys keep their order and are
// replaced in place, names may hold Czech letters, and the file is replaced atomically.
// Nastaveni holds the program's side: the values the window shows, what is read at start,
// and the comparison that decides whether closing writes the file at all.
#pragma once

#include "Chyba.h"

#include <QString>
#include <optional>

class IniSoubor {
public:
    explicit IniSoubor(QString cesta);

    const QString &cesta() const { return m_cesta; }
    bool existuje() const;
    // The value of a key, read afresh from the file; nothing when the file or key is missing.
    // A value is read up to its first 2047 characters.
    std::optional<QString> cist(const QString &sekce, const QString &klic) const;
    // Sets a key, creating the file and the section when needed; raises Chyba
    // "Unable to write to %s" when the file cannot be written.
    void zapsat(const QString &sekce, const QString &klic, const QString &hodnota);

private:
    QString m_cesta;
};

// Reads an integer as the settings file writes and accepts it: decimal, or hexadecimal after
// "0x", "0X", "$", "x" or "X", with an optional sign.
std::optional<qint64> cistCeleCislo(const QString &text);

struct Nastaveni {
    bool naPristiVlak = true; // "upozorňovat na příští vlak"
    int vlak = 0;             // position of the selected row
    bool zvuk = true;
    bool celaObrazovka = true;
    int predem = 10;
    QString rad;              // the selected entry of the list
    qint64 barvaPisma = 0;    // red + 256 green + 65536 blue

    static inline const QString kSekce = QStringLiteral("hlavní");
    static QString souborVeSlozce(const QString &slozka) { return slozka + QStringLiteral("Pendlovka.ini"); }
};

// What the settings read at start takes from the file. Keys that are missing or unreadable
// give their read defaults; "předem" is limited to 1..59. Nothing when the file is missing.
struct NactenaNastaveni {
    std::optional<QString> rad;
    bool naPristiVlak = true;
    int vlak = 0;
    bool zvuk = true;
    bool celaObrazovka = true;
    int predem = 10;
    qint64 barvaPisma = 255;
};
std::optional<NactenaNastaveni> nacistNastaveni(const IniSoubor &ini);

// The close handling: writes every key in the fixed order when any compared value differs
// from the file (missing keys compared as their close defaults). `polozekSeznamu` is the
// number of timetables listed: "řád" is compared only when there are two or more.
// Returns whether it wrote. Raises Chyba "Unable to write to %s".
bool ulozitNastaveni(IniSoubor &ini, const Nastaveni &stav, int polozekSeznamu);
