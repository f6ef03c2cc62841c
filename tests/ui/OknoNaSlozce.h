// The fixture the window tests share: a temporary program folder holding real timetable
// workbooks, a recording handler in place of the message boxes, and the main window with its
// save-as dialog started on that folder with a fixed clock.
#pragma once

#include "Dialogy.h"
#include "Pendlovka_f.h"
#include "Sesit.h"
#include "Sklad.h"
#include "SloupecZnacek.h"
#include "Ulozit_jako_f.h"

#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

// Wine's shell has no Recycle Bin, so "Smazat" there always asks whether to delete for good
// instead. The tests under Wine answer that fallback yes and leave it out of what they record;
// on Windows and Linux the bin is there and the question does not come.
inline bool podWine()
{
#ifdef Q_OS_WIN
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
    return false;
#endif
}

// A timetable whose rows are written as radkySPoznamkami writes them, "07:05-07:40" or
// "07:05-07:40#note", the arrival optionally followed by a space and the days' marks
// ("06:40-07:20 X"); no rows give the one placeholder row.
inline ObsahRadu obsahTrasy(const QString &odkud, const QString &kam, const QStringList &radky)
{
    ObsahRadu o;
    o.odkud = odkud;
    o.kam = kam;
    o.spoje.clear();
    for (const QString &r : radky) {
        const QString casy = r.section(u'#', 0, 0);
        const QString prijezd = casy.section(u'-', 1);
        TSpoj s{casy.section(u'-', 0, 0), prijezd.section(u' ', 0, 0), r.section(u'#', 1), {}, {}, -1};
        nastavitZnackySpoje(s, prijezd.section(u' ', 1));
        o.spoje.append(s);
    }
    if (o.spoje.isEmpty())
        o.spoje.append(TSpoj{});
    return o;
}

// The timetable's rows as "HH:MM-HH:MM", a row with a note followed by "#" and the note.
inline QStringList radkySPoznamkami(const ObsahRadu &rad)
{
    QStringList r;
    for (const TSpoj &s : rad.spoje)
        r << s.odjezd + u'-' + s.prijezd + (s.poznamka.isEmpty() ? QString() : u'#' + s.poznamka);
    return r;
}

inline QStringList polozky(const QListWidget *seznam)
{
    QStringList p;
    for (int i = 0; i < seznam->count(); ++i)
        p << seznam->item(i)->text();
    return p;
}

class OknoNaSlozce {
protected:
    struct Okno {
        Dialogy::Druh druh;
        QString titulek;
        QString text;
    };

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_xdg; // the desktop's data folder, where "Smazat" finds its bin
    QString m_slozka;
    QList<Okno> m_okna;
    // Answers to the questions, in turn: true (Yes, "Uložit"), false (No, "Neukládat") or
    // Dialogy::kZrusit; Yes when none is left.
    QList<int> m_odpovedi;
    std::unique_ptr<TForm1> m_form1;
    std::unique_ptr<TForm2> m_form2;

    // Makes an empty program folder and records every message box from now on; false when
    // no folder could be made.
    bool zalozitSlozku()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        if (!m_dir->isValid())
            return false;
        m_slozka = m_dir->path() + u'/';
        m_xdg = std::make_unique<QTemporaryDir>();
        if (!m_xdg->isValid())
            return false;
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_xdg->path()));
        m_okna.clear();
        m_odpovedi.clear();
        Dialogy::nastavitObsluhu([this](Dialogy::Druh druh, QWidget *, const QString &titulek, const QString &text) {
            if (druh == Dialogy::Druh::Otazka && podWine() && text.contains(QStringLiteral("nelze přesunout do koše")))
                return 1;
            m_okna.append({druh, titulek, text});
            if (druh != Dialogy::Druh::Otazka && druh != Dialogy::Druh::Ulozit)
                return 1;
            return m_odpovedi.isEmpty() ? 1 : m_odpovedi.takeFirst();
        });
        return true;
    }

    // Closes a window still shown without the question about unsaved changes, and removes
    // the windows, the handler and the folder.
    void uklidit()
    {
        if (m_form1 && m_form1->isVisible()) {
            m_form1->zmeneno = false;
            m_form1->close();
        }
        m_form2.reset();
        m_form1.reset();
        Dialogy::nastavitObsluhu({});
        m_dir.reset();
        m_xdg.reset();
    }

    // Writes the texts exactly as given, times that a load would read otherwise among them.
    void zapsat(const QString &nazev, const ObsahRadu &o)
    {
        TJizdniRad rad;
        static_cast<ObsahRadu &>(rad) = o;
        Zapsat_sesit(Sklad::cesta(m_slozka, nazev), rad);
    }

    // What the file holds, texts as they are in its cells.
    ObsahRadu precist(const QString &nazev)
    {
        const QString cesta = Sklad::cesta(m_slozka, nazev);
        return nacistXls(precistSoubor(cesta), cesta);
    }

    // The date the window's clock shows: an ordinary Wednesday, far from a change of time.
    static QDate denHodin() { return QDate(2027, 3, 3); }

    // Creates the window as the program does, with the clock fixed at `cas` of denHodin(), and
    // shows it: the first showing loads the first timetable and then reads the settings.
    TForm1 &spustit(QTime cas = QTime(7, 0, 0))
    {
        m_form1 = std::make_unique<TForm1>(m_slozka);
        m_form1->Timer2->stop();
        m_form1->odpocet().okamzik = [cas] { return QDateTime(denHodin(), cas); };
        m_form1->odpocet().Obnoveni_casu();
        m_form2 = std::make_unique<TForm2>(m_form1.get());
        m_form1->pripojitOkna(m_form2.get(), nullptr);
        m_form1->show();
        if (!QTest::qWaitForWindowExposed(m_form1.get()))
            qWarning("main window not exposed");
        // The tray icon comes once the window is painted.
        if (!QTest::qWaitFor([this] { return m_form1->TrayIcon1 != nullptr; }))
            qWarning("no tray icon");
        return *m_form1;
    }
};
