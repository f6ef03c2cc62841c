// The days a connection runs on, from the marks that Czech timetables print beside it:
// "X" (also "x") or "⚒" working days, "1" to "7" single weekdays (also as "①" to "⑦", and
// as ranges like "1-5", "1–5" or "1 - 5"), "†" or "+" Sundays and public holidays. Marks are
// separated by spaces or commas, in any order; a connection runs on a day when any of its
// marks holds. No marks: it runs daily.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

class DnyProvozu {
public:
    // The days the marks of `text` give; nullopt when the text holds anything but marks.
    static std::optional<DnyProvozu> zeZnacek(const QString &text);
    // The marks of `text` as the program writes them: "X" for "x", a range as "1-5" however
    // its dash and blanks were typed, a comma and a space between marks. Nothing when the text holds
    // anything but marks.
    static std::optional<QString> kanonicky(const QString &text);
    // A column-C text that is not made only of marks is the user's own remark: it does not
    // restrict the connection.
    static DnyProvozu zeSloupce(const QString &text);
    // What the refusal of a text that is not marks tells the user.
    static QString platneZnacky();

    // Runs every day (no marks, or marks that cover every weekday).
    bool denne() const;
    bool jedeV(QDate den) const;
    // The same for a day already known: 1 = Monday ... 7 = Sunday, and whether it is a holiday.
    bool jedeV(int denTydne, bool svatek) const;
    // "Jede v pracovní dny, v sobotu"; empty for a connection that runs daily.
    QString popis() const;

    bool operator==(const DnyProvozu &) const = default;

private:
    quint8 m_dnyTydne = 0;   // bit d for weekday d (1 = Monday): holds on public holidays too
    bool m_pracovni = false; // Monday to Friday that is not a public holiday
    bool m_svatky = false;   // Sundays and public holidays
};
