// The days a connection runs on, as the notes of printed Czech timetables say them.
//
// First the marks: "X" (also "x") or "⚒" working days, "1" to "7" single weekdays (also as "①"
// to "⑦", and as ranges like "1-5", "1–5" or "1 - 5"), "†" or "+" Sundays and public holidays.
// Marks are separated by spaces or commas, in any order; a connection runs on a day when any of
// its marks holds. No marks: it runs daily.
//
// Then clauses, separated by ";" (or by a comma before the clause word):
//   "jede od 12.12.2026 do 11.12.2027", also "jede 12.12.2026–11.12.2027": only inside the period;
//   "jede také DATA": on these days too;  "nejede DATA": not on these days, whatever else says so;
//   "jede jen DATA" (also "jede DATA" when there are no marks): on these days and no others.
// DATA lists days "24.12.2026" and ranges "23.12.2026–2.1.2027" (dash, en dash or "až"), separated
// by commas; blanks and leading zeros are optional, months may be Roman ("24.XII.2026"), and a
// day without its year ("24.12.") means that day every year.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class DnyProvozu {
public:
    // A day or a range of days, both ends included. `kazdyRok`: the same days every year; the
    // ends then lie in the leap year 2000, and an end before the start wraps over New Year.
    struct Usek {
        QDate od;
        QDate po;
        bool kazdyRok = false;
        bool obsahuje(QDate den) const;
        bool operator==(const Usek &) const = default;
    };

    // The days that the marks and clauses of `text` give; nullopt when the text says anything
    // else, and then `chyba` (when given) says in Czech which part could not be read.
    static std::optional<DnyProvozu> zTextu(const QString &text, QString *chyba = nullptr);
    // The text as the program writes it: the marks ("X" for "x", a range as "1-5", ", " between
    // them), then "jede …–…", "jede také …", "nejede …", "jede jen …", separated by "; ", the days
    // as 24.12.2026, sorted, runs of days joined into ranges with "–". Nothing when the text
    // cannot be read.
    static std::optional<QString> kanonicky(const QString &text);
    // A column-C text that cannot be read is the user's own remark: it does not restrict the
    // connection.
    static DnyProvozu zeSloupce(const QString &text);
    // What the refusal of a text tells the user when no part of it can be named.
    static QString platneZnacky();

    // Runs every day: no marks or marks that cover every weekday, and no clauses.
    bool denne() const;
    bool maKlauzule() const;
    bool jedeV(QDate den) const;
    // The first day from `od` on that the connection runs; invalid when it runs on none of the
    // days ahead (every period has ended). The search is bounded: a text whose days repeat runs
    // within two years or never.
    QDate dalsiDen(QDate od) const;
    // "Jede v pracovní dny od 12. 12. 2026 do 11. 12. 2027, nejede 24. 12. 2026 – 1. 1. 2027";
    // empty for a connection that runs daily.
    QString popis() const;
    // The program's own form of this text (see kanonicky).
    QString text() const;

    // The text that says the marks (weekday bits 1 to 7, working days, Sundays and holidays).
    static QString textZnacek(quint8 dnyTydne, bool pracovni, bool svatky);
    // The marks alone, without the clauses.
    bool znackyV(int denTydne, bool svatek) const;
    // A list of days in the program's form: "23.12.2026–2.1.2027, 6.1.2027".
    static QString textUseku(QList<Usek> useky);

    bool operator==(const DnyProvozu &) const = default;

private:
    QStringList vyjimky(bool mezery) const;

    quint8 m_dnyTydne = 0;   // bit d for weekday d (1 = Monday): holds on public holidays too
    bool m_pracovni = false; // Monday to Friday that is not a public holiday
    bool m_svatky = false;   // Sundays and public holidays
    QString m_znacky;        // the marks as the program writes them
    QList<Usek> m_obdobi;    // "jede …–…": only inside these
    QList<Usek> m_take;      // "jede také"
    QList<Usek> m_nejede;    // "nejede"
    QList<Usek> m_jen;       // "jede jen"
    // The first and the last day the connection can run on, when the clauses bound them.
    QDate m_prvni;
    QDate m_posledni;
};
