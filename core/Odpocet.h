// The once-a-second tick: which train is the target, the countdown to it, the alert
// moment and the advance to the next train. Holds the state the main window's handlers
// share; the clock is injected so that tests can set the date and the time of day.
//
// A timetable whose connections all run daily is counted by the time of day alone. Once a
// connection carries marks of the days it runs on, the target is a departure on a date, and
// the countdown is the real time left to it in the local time zone.
#pragma once

#include "DnyProvozu.h"
#include "TJizdniRad.h"

#include <QDateTime>
#include <QObject>
#include <QTime>
#include <functional>
#include <optional>

class Odpocet : public QObject {
    Q_OBJECT
public:
    explicit Odpocet(TJizdniRad &jizdni_rad, QObject *parent = nullptr);

    // Clock snapshot of the latest tick.
    quint16 ted_hodiny = 0;
    quint16 ted_minuty = 0;
    quint16 ted_sekundy = 0;
    // The target train's departure.
    qint32 cil_hodiny = 0;
    qint32 cil_minuty = 0;
    // The alert moment.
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

    // The local date and time; tests replace it.
    std::function<QDateTime()> okamzik;
    // When set, the time of day in place of okamzik's (the date still comes from okamzik):
    // for tests that only care about the time of day.
    std::function<QTime()> hodiny;
    // The time of day of the clock now.
    QTime casDne() const;
    // The date of the latest tick's snapshot.
    QDate datumSnimku() const { return m_tedOkamzik.date(); }

    // "na příští vlak" (CheckBox1). Setting a different state runs CheckBox1Click.
    bool naPristiVlak() const { return m_naPristi; }
    void nastavNaPristiVlak(bool zaskrtnuto);

    void Obnoveni_casu();
    void Obnovit_upozorneni();
    int Odpocet_h(int hodiny, int minuty) const;
    int Odpocet_m(int minuty) const;
    void vyber_vlaku();
    void CheckBox1Click();
    void nastav_upozorneni();

    // "Příští vlak jede za 0h 10m 0s" / "Vybraný vlak jede za ..."
    QString stavovyText() const;
    // "Vlak jede za" CR "0h 10m 0s"
    QString textNapovedy() const;

signals:
    void stavovyRadek(const QString &text);   // Label3
    void napovedaIkony(const QString &text);  // the tray icon's hint
    void spustit_upozorneni();                // the alert moment has come
    void casovePole(int pole, int hodnota);   // AdvSpinEdit1..4 (pole 1..4) := hodnota
    void poznamkovePole(const QString &text); // Edit3 := text
    void poleZnacek(const QString &text);     // the field "Jede:" := the marks of the row
    void novyDen(QDate den);                  // the first tick of a date
    void naPristiVlakZmenen(bool zaskrtnuto); // CheckBox1's tick changed

private:
    QDateTime snimek() const;
    QDateTime tedProVyber() const;
    void tikPodleDnu(const std::optional<QDateTime> &predchozi);
    void vybratPodleDnu(const QList<DnyProvozu> &dny);
    void nastavitZbyva(qint64 sekund);
    bool zadnyCil() const;

    TJizdniRad &m_rad;
    QDateTime m_tedOkamzik;                      // the latest tick's snapshot, date and time
    std::optional<QDateTime> m_predchoziOkamzik; // the one before it
    // The target chosen by the days its train runs on: its departure on a date, invalid when
    // no connection runs within the days looked at, and the days of its train.
    bool m_podleDnu = false;
    QDateTime m_cilOkamzik;
    DnyProvozu m_cilDny;
    QDateTime m_posledniUpozorneniOkamzik; // the departure moment of the last alert given
    bool m_naPristi = true;
    // Moments count as reached when a tick crosses them, so a late tick cannot skip them.
    std::optional<int> m_predchoziSnimek;    // previous tick's snapshot, seconds of the day
    std::optional<int> m_posledniUpozorneni; // moment of the last alert, seconds of the day
    std::optional<int> m_posledniPosun;      // moment of the last advance
    int m_tikuOdUpozorneni = 0;
    int m_tikuOdPosunu = 0;
};
