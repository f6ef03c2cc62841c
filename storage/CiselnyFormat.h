// The number-format engine: a format string split into its sections and scanned into tokens
// once, the section that shows a value, and the text of a number by the timetable's value
// rules (dates and times by their format, other numbers with two decimals).
//
// Limits of the date-time formatter (used only for numbers whose format shows a date and
// a time together): conditions such as [>100] are not evaluated (sections go by sign),
// digit placeholders in a date-time format print nothing, names of months and days come
// from the system's language, and "e", "g" and "B1"/"B2" calendar tokens are literal text.
#pragma once

#include <QList>
#include <QLocale>
#include <QString>

namespace biff {

// The format string of a built-in number format id ("General" for one that is not built in).
const QString &vestavenyFormat(int id);

struct Token {
    enum class Druh : quint8 {
        Text,
        Rok,
        M, // month or minute, decided after the scan
        Mesic,
        Minuta,
        Den,
        Hodina,
        Sekunda,
        AmPm,
        Zlomek,
        CelkemH,
        CelkemM,
        CelkemS,
        SystemDatum,
        SystemCas,
    };
    Druh druh;
    int delka = 0;
    QString text;
};

// One section of a number format (the text between semicolons), scanned once.
struct Oddil {
    QList<Token> tokeny;
    bool datum = false;
    bool cas = false;
    bool ampm = false;
    int zlomek = 0;  // digits of fractional seconds
    int barva = -1;  // 0xRRGGBB named by the section, or -1
    int paleta = -1; // palette index of [ColorN], or -1
};

struct CiselnyFormat {
    QList<Oddil> oddily;

    // The section that shows a number: positive, negative, zero (conditions are not evaluated).
    const Oddil &pro(double v) const
    {
        if (oddily.size() >= 2 && v < 0)
            return oddily[1];
        if (oddily.size() >= 3 && v == 0)
            return oddily[2];
        return oddily[0];
    }
    const Oddil *proText() const { return oddily.size() >= 4 ? &oddily[3] : nullptr; }
};

CiselnyFormat rozebratFormat(const QString &f);

// The text of number v shown by section o, in the 1904 date system when rok1904. formatCasu
// keeps the system's time form between calls; it is filled on first need.
QString zobrazeniCisla(const Oddil &o, double v, bool rok1904, const QLocale &loc, QString &formatCasu);

// A number in a departure or arrival cell, as the timetable takes it: a time of day as its
// time text "HH:MM" only when the number is one. A number whose format shows a date, a
// negative number, and a number of no date or time format other than a fraction of a day
// (0 <= v < 1, the way a spreadsheet stores a time whose format was lost) are no time: they
// get a text that never reads as one, the same on every system ("07.05.2026", "-6:00:00",
// "7,50"), so the same workbook gives the same trains everywhere.
QString textCasoveBunky(const CiselnyFormat &cf, double v, bool rok1904);

} // namespace biff
