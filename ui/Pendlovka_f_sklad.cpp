// The main window's store flows: the list of timetables, loading the chosen one, save,
// save as, new and delete, the question before unsaved changes would be replaced and the one
// before closing with changes unsaved.
#include "Pendlovka_f.h"

#include "Dialogy.h"
#include "DnyProvozu.h"
#include "JizdniRadModel.h"
#include "Nastaveni.h"
#include "Sesit.h"
#include "Sklad.h"
#include "SloupecZnacek.h"
#include "SpinEdit.h"
#include "Ulozit_jako_f.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSessionManager>

namespace {

// Everything a save writes, the display formats aside (a save does not change them).
bool stejnyObsah(const ObsahRadu &a, const ObsahRadu &b)
{
    return a.odkud == b.odkud && a.kam == b.kam && a.spoje == b.spoje && a.trasaDalsi == b.trasaDalsi &&
           a.trasaPoznamky == b.trasaPoznamky;
}

} // namespace

void TForm1::zapamatovatUlozeny()
{
    m_ulozeny = m_rad;
    zmeneno = false;
}

void TForm1::prepocitatZmeneno()
{
    zmeneno = !stejnyObsah(m_rad, m_ulozeny);
}

bool TForm1::neulozeno() const
{
    return zmeneno || radekUpravNepouzit();
}

bool TForm1::radekUpravNepouzit() const
{
    if (!m_odpocet.editace)
        return false;
    const TSpoj &s = m_rad.spoje[m_rad.vybrany_radek];
    const auto dny = [](const QString &text) { return DnyProvozu::kanonicky(text).value_or(text.trimmed()); };
    return Edit3->text() != s.poznamka || dny(Edit4->text()) != dny(znackySpoje(s));
}

bool TForm1::pouzitRadekUprav()
{
    if (!radekUpravNepouzit())
        return true;
    const TSpoj s = m_rad.spoje[m_rad.vybrany_radek];
    const auto casy = casyRadkuUprav(true);
    if (!casy)
        return false;
    const auto [dh, dm] = TJizdniRad::cist_cas(s.odjezd);
    const auto [ah, am] = TJizdniRad::cist_cas(s.prijezd);
    if (m_rad.ma_spoje() && *casy == std::array<int, 4>{dh, dm, ah, am}) {
        m_rad.zmenit_spoj(dh, dm, ah, am, Edit4->text(), Edit3->text());
        return !radekUpravNepouzit();
    }
    return Dialogy::otazka(vlastnikDialogu(),
                           QStringLiteral("Poznámka a „Jede:“ v řádku úprav nepatří žádnému spoji: nebyly použity "
                                          "tlačítkem „Přidat spoj“ ani „Změnit spoj“. Pokračovat bez nich?"));
}

void TForm1::vybratPolozku(int radek)
{
    const QScopedValueRollback vyber(m_vyberProgramem, true);
    if (radek < 0 || radek >= FileListBox1->count()) {
        FileListBox1->setCurrentRow(-1);
        FileListBox1->clearSelection();
    } else {
        FileListBox1->setCurrentRow(radek);
    }
    m_polozkaNaObrazovce = radek >= 0 && radek < FileListBox1->count() ? FileListBox1->item(radek)->text() : QString();
}

void TForm1::vybratPolozku(const QString &nazev)
{
    const QList<QListWidgetItem *> nalezene = FileListBox1->findItems(nazev, Qt::MatchExactly);
    vybratPolozku(nalezene.isEmpty() ? -1 : FileListBox1->row(nalezene.first()));
}

void TForm1::Obnovit_seznam()
{
    const int pozice = FileListBox1->currentRow();
    {
        const QScopedValueRollback vyber(m_vyberProgramem, true);
        FileListBox1->clear();
        FileListBox1->addItems(Sklad::seznam(m_slozka));
    }
    if (FileListBox1->count() == 0)
        return;
    vybratPolozku(pozice < 0 ? 0 : pozice);
}

void TForm1::FileListBox1Click()
{
    chranit([this] {
        if (FileListBox1->currentRow() < 0 && FileListBox1->count() > 0)
            vybratPolozku(0);
        if (FileListBox1->count() == 0)
            return;
        const QString nazev = FileListBox1->currentItem()->text();
        Nacist_sesit(Sklad::cesta(m_slozka, nazev), m_rad);
        // A spreadsheet keeps its rows in any order; they are shown in the order adding
        // keeps, which is no change of the user's: remembered as loaded just below.
        m_rad.seradit();
        m_nazevRadu = nazev;
        m_odpocet.nastavitRad(nazev);
        m_polozkaNaObrazovce = nazev;
        // What was not saved is gone now: the close question has nothing left to ask about.
        zapamatovatUlozeny();
        m_model->nastavitPoNacteni(true);
        Edit1->setText(m_rad.odkud);
        Edit2->setText(m_rad.kam);
        if (m_rad.spoje.size() > 10)
            Zmensit();
        else
            Zvetsit();
        Konec_editace();
        m_odpocet.nastavNaPristiVlak(true);
        // A timetable saved with its route only has no train to choose: the placeholder row's
        // empty departure would not convert, and there is nothing to count down to.
        if (m_rad.ma_spoje())
            m_odpocet.Obnovit_upozorneni();
        FileListBox1->setFocus();
        m_odpocet.zadny_spoj = !m_rad.ma_spoje();
        m_odpocet.ukazatStav(); // not the timetable before it, nor none, until the next tick
    });
}

void TForm1::vybratZeSeznamu()
{
    const QString vybrany = FileListBox1->currentItem() ? FileListBox1->currentItem()->text() : QString();
    const bool dal = zachranitZmeny([this, vybrany] {
        vybratPolozku(vybrany);
        FileListBox1Click();
    });
    if (!dal) {
        // The list keeps showing which timetable is on screen; put back once the list has
        // finished moving its selection, or its key handling would take the selection away.
        QMetaObject::invokeMethod(
            this, [this] { vybratPolozku(m_polozkaNaObrazovce); }, Qt::QueuedConnection);
        return;
    }
    FileListBox1Click();
}

bool TForm1::zachranitZmeny(std::function<void()> potom)
{
    if (!neulozeno())
        return true;
    const QString otazka =
        m_nazevRadu.isEmpty() ? QStringLiteral("Nový jízdní řád nebyl uložen. Uložit ho?")
                              : QStringLiteral("Jízdní řád „%1“ obsahuje neuložené změny. Uložit je?").arg(m_nazevRadu);
    switch (Dialogy::otazkaUlozit(vlastnikDialogu(), otazka)) {
    case Dialogy::Volba::Zrusit:
        return false;
    case Dialogy::Volba::Neukladat:
        return true;
    case Dialogy::Volba::Ulozit:
        break;
    }
    if (!pouzitRadekUprav())
        return false;
    if (m_nazevRadu.isEmpty()) {
        m_poUlozeniJako = std::move(potom);
        if (!otevritUlozitJako())
            m_poUlozeniJako = {};
        return false;
    }
    if (!m_rad.kontrola() || !smiPrepsatSesit())
        return false;
    return Dialogy::chranene(vlastnikDialogu(), [this] {
        zapsat(m_nazevRadu);
        zapamatovatUlozeny();
    });
}

bool TForm1::smiPrepsatSesit()
{
    QStringList ztraty;
    const QStringList dalsi = m_rad.listy.mid(1);
    if (dalsi.size() == 1)
        ztraty.append(QStringLiteral("list „%1“").arg(dalsi.first()));
    else if (dalsi.size() > 1)
        ztraty.append(QStringLiteral("listy „%1“").arg(dalsi.join(QStringLiteral("“, „"))));
    if (!m_rad.formaty.sloucene.isEmpty())
        ztraty.append(QStringLiteral("sloučené buňky"));
    if (ztraty.isEmpty())
        return true;
    return Dialogy::otazka(vlastnikDialogu(),
                           QStringLiteral("Uložením se ztratí %1: program ukládá jen jízdní řád z prvního listu. "
                                          "Uložit přesto?")
                               .arg(ztraty.join(QStringLiteral(" a "))));
}

void TForm1::zapsat(const QString &nazev)
{
    m_rad.sjednotitDny();
    Zapsat_sesit(Sklad::cesta(m_slozka, nazev), m_rad);
    m_rad.listy.clear();
    m_rad.formaty.sloucene.clear();
}

void TForm1::ulozitJakoZavreno()
{
    std::function<void()> potom = std::exchange(m_poUlozeniJako, {});
    if (potom && !zmeneno)
        chranit(potom);
}

void TForm1::ulozit()
{
    if (!pouzitRadekUprav())
        return;
    // A timetable without a file of its own can only be stored under a name.
    if (m_nazevRadu.isEmpty()) {
        otevritUlozitJako();
        return;
    }
    if (!m_rad.kontrola() || !smiPrepsatSesit())
        return;
    zapsat(m_nazevRadu);
    zapamatovatUlozeny();
    Konec_editace();
}

bool TForm1::ulozitJako(const QString &nazev)
{
    if (const auto duvod = Sklad::chybaNazvu(nazev)) {
        Dialogy::informace(vlastnikDialogu(), *duvod);
        return false;
    }
    // Two names that differ in letter case only are one file on Windows and on a FAT stick:
    // a copy of the folder there would lose one of them.
    if (Sklad::velikostPismen() == Qt::CaseSensitive) {
        for (const QString &jiny : Sklad::seznam(m_slozka)) {
            if (jiny != nazev && jiny != m_nazevRadu && QString::compare(jiny, nazev, Qt::CaseInsensitive) == 0) {
                Dialogy::informace(vlastnikDialogu(),
                                   QStringLiteral("Název se od jízdního řádu „%1“ liší jen velikostí písmen. "
                                                  "Na Windows nebo na flash disku by to byl jeden soubor.")
                                       .arg(jiny));
                return false;
            }
        }
    }
    // Another timetable's file is replaced only when the user says so; the timetable's own
    // file is what a save is for, in whatever letter case it is typed where names ignore it.
    if (QString::compare(nazev, m_nazevRadu, Sklad::velikostPismen()) != 0 &&
        QFileInfo(Sklad::cesta(m_slozka, nazev)).isFile() &&
        !Dialogy::otazka(vlastnikDialogu(), QStringLiteral("Jízdní řád „%1“ již existuje. Nahradit ho?").arg(nazev)))
        return false;
    if (QString::compare(nazev, m_nazevRadu, Sklad::velikostPismen()) == 0 && !smiPrepsatSesit())
        return false;
    return Dialogy::chranene(vlastnikDialogu(), [&] {
        zapsat(nazev);
        m_nazevRadu = nazev;
        Obnovit_seznam();
        // Where names ignore letter case, a file replaced under another case of its name may
        // keep the old one: the timetable is the list's entry for that file.
        const Qt::MatchFlags shoda = Sklad::velikostPismen() == Qt::CaseSensitive
                                         ? Qt::MatchFlags(Qt::MatchExactly)
                                         : Qt::MatchFlags(Qt::MatchFixedString);
        const QList<QListWidgetItem *> nalezene = FileListBox1->findItems(nazev, shoda);
        if (!nalezene.isEmpty()) {
            m_nazevRadu = nalezene.first()->text();
            vybratPolozku(m_nazevRadu);
        }
        m_odpocet.prejmenovatRad(m_nazevRadu);
        zapamatovatUlozeny();
        Konec_editace();
    });
}

bool TForm1::otevritUlozitJako()
{
    if (!m_rad.kontrola())
        return false;
    if (!m_form2)
        return false;
    setEnabled(false);
    m_form2->show();
    m_form2->raise();
    m_form2->activateWindow();
    return true;
}

void TForm1::novy()
{
    if (!zachranitZmeny([this] { novy(); }))
        return;
    m_rad.vymazat();
    Zvetsit();
    Button4->setEnabled(false);
    Edit1->clear();
    Edit2->clear();
    // The edit line of the new timetable starts empty: a note or days left there would go
    // to its first connection.
    Edit3->clear();
    Edit4->clear();
    Editovat();
    AdvSpinEdit1->setFocus();
    m_odpocet.zadny_spoj = true;
    m_nazevRadu.clear();
    m_odpocet.nastavitRad(QString());
    // The timetable that was on screen is gone; an empty one has nothing to save yet.
    zapamatovatUlozeny();
}

void TForm1::smazat()
{
    // A new timetable never saved has no file: it is dropped, and no stored one in its place.
    if (m_nazevRadu.isEmpty()) {
        if (neulozeno() &&
            !Dialogy::otazka(vlastnikDialogu(), QStringLiteral("Zahodit nový jízdní řád, který nebyl uložen?")))
            return;
        zahoditZmeny();
        return;
    }
    const QString nazev = m_nazevRadu;
    if (!Dialogy::otazka(vlastnikDialogu(), QStringLiteral("Opravdu smazat jízdní řád „%1“?").arg(nazev)))
        return;
    if (!Sklad::doKose(m_slozka, nazev)) {
        if (!Dialogy::otazka(vlastnikDialogu(),
                             QStringLiteral("Jízdní řád „%1“ nelze přesunout do koše. Smazat ho natrvalo?").arg(nazev)))
            return;
        Sklad::smazatNatrvalo(m_slozka, nazev);
    }
    smazatPolozku(nazev);
}

void TForm1::smazatPolozku(const QString &nazev)
{
    vybratPolozku(nazev);
    m_nazevRadu.clear();
    m_odpocet.nastavitRad(QString());
    Obnovit_seznam();
    if (FileListBox1->count() == 0)
        vyprazdnit();
    else
        FileListBox1Click();
}

void TForm1::zahoditZmeny()
{
    if (!m_nazevRadu.isEmpty())
        vybratPolozku(m_nazevRadu);
    else
        vybratPolozku(m_polozkaNaObrazovce);
    if (FileListBox1->count() == 0) {
        vyprazdnit();
        return;
    }
    FileListBox1Click();
}

void TForm1::vyprazdnit()
{
    m_nazevRadu.clear();
    m_polozkaNaObrazovce.clear();
    m_rad.vymazat();
    Zvetsit();
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit4->clear();
    zapamatovatUlozeny();
    m_odpocet.zadny_spoj = true;
    Konec_editace();
    m_odpocet.Obnoveni_casu();
}

void TForm1::storno()
{
    if (!zachranitZmeny([this] { Konec_editace(); }))
        return;
    // "Neukládat", or a new timetable left as it came: what is stored comes back.
    if (neulozeno() || m_nazevRadu.isEmpty()) {
        zahoditZmeny();
        return;
    }
    Konec_editace();
}

void TForm1::Ukoncit1Click()
{
    close();
}

bool TForm1::FormCloseQuery()
{
    // A new timetable is saved through the save-as dialog; the window closes once it has been.
    return zachranitZmeny([this] { close(); });
}

void TForm1::FormClose()
{
    chranit([this] {
        Nastaveni stav;
        stav.naPristiVlak = m_odpocet.naPristiVlak();
        stav.vlak = m_rad.vybrany_radek;
        stav.zvuk = CheckBox2->isChecked();
        stav.celaObrazovka = CheckBox3->isChecked();
        stav.predem = AdvSpinEdit5->hodnotaVRozsahu();
        stav.rad = FileListBox1->currentRow() >= 0 ? FileListBox1->currentItem()->text() : QString();
        stav.barvaPisma = m_barva;
        IniSoubor ini(Nastaveni::souborVeSlozce(m_umisteni.nastaveni));
        ulozitNastaveni(ini, stav, FileListBox1->count());
    });
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    m_zavreno = true;
    event->accept();
    if (m_form2)
        m_form2->hide();
    emit ukoncit();
}

void TForm1::ukonceniRelace(QSessionManager &relace)
{
    if (neulozeno() && relace.allowsInteraction()) {
        const bool ano = FormCloseQuery();
        relace.release();
        if (!ano) {
            relace.cancel();
            return;
        }
    }
    // Written now: the system may end the process before any later moment comes.
    FormClose();
}
