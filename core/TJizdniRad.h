// The timetable held in memory: the route, the connection rows in display order, the
// selected row, and every edit the main window's edit mode performs on them.
//
// The model knows nothing of widgets. What an operation means for the window (a refusal
// to show, the unsaved-changes flag, the column widths, the focus, a changed selection)
// leaves it as a signal, emitted synchronously at the point where the operation reaches it.
#pragma once

#include "Chyba.h"
#include "FormatBunky.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

struct TSpoj {
    QString odjezd;
    QString prijezd;
    QString poznamka; // note on the arrival cell; empty = no note

    // What a workbook held in this row beyond the timetable's own cells, kept so that
    // saving the timetable again drops nothing a spreadsheet user added. Only cells that
    // hold something are kept: a sheet used as far as column IV costs nothing for the
    // columns its rows leave empty.
    QMap<int, QString> dalsi;         // texts of columns 2, 3, ... by column; never an empty text
    QMap<int, QString> dalsiPoznamky; // notes on cells other than the arrival, by column

    int radekSesitu = -1; // table row this row was read from (for its display format); -1 = made here

    // The text of any column of the row: departure, arrival, then the further columns.
    QString textSloupce(int sloupec) const
    {
        return sloupec == 0 ? odjezd : sloupec == 1 ? prijezd : dalsi.value(sloupec);
    }

    bool operator==(const TSpoj &) const = default;
};

// Its members move by their bytes: a list of many rows then grows without moving each one.
Q_DECLARE_TYPEINFO(TSpoj, Q_RELOCATABLE_TYPE);

// The content of a timetable, as the workbook reader builds it and the writer takes it.
struct ObsahRadu {
    QString odkud;
    QString kam;
    QMap<int, QString> trasaDalsi;    // route row, columns 2, 3, ... by column, as in TSpoj::dalsi
    QMap<int, QString> trasaPoznamky; // notes on the route row, by column
    QList<TSpoj> spoje{TSpoj{}};      // never empty: one placeholder row when there are no connections
    int sloupcu = 2;                  // table width; more when a workbook had more columns
    FormatyTabulky formaty;           // display formats of the cells as read
    // The workbook's sheets by name, in its order; the first is the timetable. A save writes
    // that one only, so the others are what it would lose.
    QStringList listy;
};

class TJizdniRad : public QObject, public ObsahRadu {
    Q_OBJECT
public:
    explicit TJizdniRad(QObject *parent = nullptr);

    int vybrany_radek = 0;

    // Time text: "%.2d:%.2d".
    static QString text_casu(int hodiny, int minuty);
    // Whether a text is already a time text: "HH:MM" of a time of day.
    static bool jeTextCasu(QStringView text);
    // A time of day as people write it: "9:30", "09:30", "9.30", "09.30", "09:30:00" (what a
    // time-formatted cell reads as, also with AM or PM), blanks around. Hour and minute;
    // nothing for a text that is no time of day ("ab:cd", "25:00", the empty text).
    static std::optional<std::pair<int, int>> precist_cas(const QString &text);
    // Both pieces, hour first; -1 and -1 for a text that is no time of day, a moment that
    // no clock reaches, so the countdown and the alert pass such a row by.
    static std::pair<int, int> cist_cas(const QString &text)
    {
        return precist_cas(text).value_or(std::pair<int, int>{-1, -1});
    }
    static int hodiny(const QString &text) { return cist_cas(text).first; }
    static int minuty(const QString &text) { return cist_cas(text).second; }
    // Whether a row's departure and arrival are both times of day. The placeholder and rows
    // a workbook left blank hold no time and count as readable: there is nothing to read.
    static bool citelny(const TSpoj &spoj);

    bool ma_spoje() const;
    bool existuje_prijezd(int dh, int dm);
    // With marks given, a row is the same connection only when its marks are the same too.
    bool existuje(int dh, int dm, int ah, int am, const std::optional<QString> &znacky = std::nullopt);
    void Vybrany(int dh, int dm);
    // `znacky`: the days the connection runs on (column C); a text that is not made of marks
    // is refused, except in a change that leaves a row's own text as it was. `poznamka`: the
    // note of the row added or changed; a change without one keeps the row's note. A change
    // with -1 for a time's hour keeps that time's text as it is (one that cannot be read).
    void pridat_spoj(int dh, int dm, int ah, int am, const QString &znacky = {}, const QString &poznamka = {});
    void zmenit_spoj(int dh, int dm, int ah, int am, const QString &znacky = {},
                     const std::optional<QString> &poznamka = std::nullopt);
    void odebrat_spoj();
    void nastavit_odkud(const QString &text);
    void nastavit_kam(const QString &text);
    void nastavit_poznamku(const QString &text);
    QString poznamka(int i) const;
    void vymazat();
    bool kontrola();

    // Rows ordered by departure, then arrival, as plain strings; the selected index stays.
    void seradit();
    // Moves the selection; emits vyberZmenen when the row really changes.
    void nastavVybrany(int radek);
    // Replaces the whole content (a load); the selection goes to the first row. Departures
    // and arrivals written as people write times become time texts; rows whose times still
    // cannot be read stay as they are and are named by casyNelzePrecist, which every load sends.
    void nahradit(ObsahRadu obsah);
    // Column C of every connection in the program's own form, as each save writes it (a text
    // typed in a spreadsheet included); a remark that is neither marks nor clauses stays as it is.
    void sjednotitDny();

private:
    void nastavitZnacky(TSpoj &spoj, const QString &znacky);

signals:
    void zprava(const QString &text);               // a refusal for a "Chyba" box: the operation changed nothing
    void zmeneno();                                 // connections were added, changed or removed
    void zadnySpoj(bool zadny);                     // the flag "no connection to count down to"
    void zmensit();                                 // more than 10 rows: narrow the columns
    void zvetsit();                                 // at most 10 rows after a remove: widen them
    void fokusNaOdjezd();                           // after an add the departure hour takes the focus
    void obsahZmenen();                             // rows, texts or notes changed
    void vyberZmenen(int radek);                    // the selected row changed, whoever moved it
    void casyNelzePrecist(const QList<int> &radky); // after each load: its rows whose times cannot be read
};
