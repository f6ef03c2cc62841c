// The once-a-second tick: which train is the target, the countdown to it, the alert moment and
// the advance to the next train. Holds the state the main window's handlers share; the clock is
// injected so that tests can set the date and the time.
//
// The target is a departure on a date, and the countdown the real time left to it in the local
// time zone. A connection without marks of the days it runs on runs every day; one whose periods
// have all ended runs no more.
#pragma once

#include "DnyProvozu.h"
#include "TJizdniRad.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QTime>
#include <functional>

class Odpocet : public QObject {
    Q_OBJECT
public:
    explicit Odpocet(TJizdniRad &jizdni_rad, QObject *parent = nullptr);

    // Clock snapshot of the latest tick.
    quint16 ted_hodiny = 0;
    quint16 ted_minuty = 0;
    quint16 ted_sekundy = 0;
    // The target train's departure, as its row gives it.
    qint32 cil_hodiny = 0;
    qint32 cil_minuty = 0;
    // The alert moment's time of day.
    qint32 upoz_hodiny = 0;
    qint32 upoz_minuty = 0;
    // The countdown.
    qint32 zbyva_hodiny = 0;
    qint32 zbyva_minuty = 0;
    qint32 zbyva_sekundy = 0;

    bool editace = false;
    bool zadny_spoj = true;
    bool drzi_klavesu = false;
    bool byl_pristi = false;

    // The lead time in minutes: the value of the lead-time field, 0 while it is empty.
    int predstih = 10;

    // The local date and time; tests replace it. A tick reads it once.
    std::function<QDateTime()> okamzik;
    // The time of day of the clock now.
    QTime casDne() const { return okamzik().time(); }
    // The target's departure; invalid when there is none.
    QDateTime cil() const { return m_cil; }
    // The timetable has connections, but none runs on any day ahead (every period has ended):
    // the status line and the hint say so instead of a countdown.
    bool zadnyVlak() const;

    // The timetable on screen, by its name (empty for a new one not saved yet): an announced
    // departure belongs to its timetable, so another timetable's train at the same moment is
    // announced too. A new timetable is a new one each time.
    void nastavitRad(const QString &nazev);
    // The timetable on screen saved under another name: its announced departures stay announced.
    void prejmenovatRad(const QString &novy);

    // "na příští vlak" (CheckBox1). Setting a different state runs CheckBox1Click.
    bool naPristiVlak() const { return m_naPristi; }
    void nastavNaPristiVlak(bool zaskrtnuto);

    void Obnoveni_casu();
    // The status line and the tray hint for the target as chosen now, between two ticks, so
    // that a timetable just loaded shows its own countdown at once; nothing is announced.
    void ukazatStav();
    void Obnovit_upozorneni();
    void vyber_vlaku();
    void CheckBox1Click();

    // "Příští vlak jede za 0h 10m 0s" / "Vybraný vlak jede za ..."; more than a day ahead
    // "... za 6 d 23 h 59 m".
    QString stavovyText() const;
    // "Vlak jede za" CR "0h 10m 0s"
    QString textNapovedy() const;

signals:
    void stavovyRadek(const QString &text);   // Label3
    void napovedaIkony(const QString &text);  // the tray icon's hint
    void casovePole(int pole, int hodnota);   // AdvSpinEdit1..4 (pole 1..4) := hodnota
    void poznamkovePole(const QString &text); // Edit3 := text
    void poleZnacek(const QString &text);     // the field "Jede:" := the marks of the row
    void novyDen(QDate den);                  // the first tick of a date
    void naPristiVlakZmenen(bool zaskrtnuto); // CheckBox1's tick changed
    // The alert for the departure at `odjezd` has come.
    void spustit_upozorneni(const QDateTime &odjezd);

private:
    QDateTime snimek() const;
    QDateTime tedProVyber() const;
    void vybratPristi(const QList<DnyProvozu> &dny);
    void vybratZnovu();
    void nastavitZbyva(qint64 sekund);
    bool zadnyCil() const;
    QString textZadnehoVlaku() const;
    void zapamatovatUpozorneni(const QDateTime &odjezd);

    TJizdniRad &m_rad;
    QDateTime m_tedOkamzik; // the latest tick's snapshot, date and time
    // The target: its departure on a date (invalid when no connection runs within the days
    // looked at) and the days its train runs on.
    QDateTime m_cil;
    DnyProvozu m_cilDny;
    // The latest choice found no row that runs on any day ahead.
    bool m_zadnyVlak = false;
    // The departures already announced, by timetable and moment (seconds since the epoch), each
    // with the running time at its announcement: a departure is announced once, whatever the
    // clock does afterwards. Kept by running time, not by the clock, so a clock set days ahead
    // and put right again forgets nothing.
    QHash<QPair<QString, qint64>, qint64> m_upozornene;
    QElapsedTimer m_beh;
    QString m_nazevRadu;
    qint64 m_zbyvaSekund = 0;
    bool m_naPristi = true;
};
