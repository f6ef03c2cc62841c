// The import dialog: a form built in code, the readings on a QThread, the stations offered
// as completion both as they are spelled and without diacritics.
#include "DialogImportu.h"

#include "Dialogy.h"
#include "Nastaveni.h"
#include "NazevStanice.h"

#include <QCheckBox>
#include <QCompleter>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The section and key under which the source paths are kept: read in the constructor, written only
// after a reading of the stations succeeds.
const QString kSekce = QStringLiteral("import");
const QString kKlicZdroju = QStringLiteral("zdroje");
// Paths in the settings file: one value, the paths apart by a character no path holds on
// Windows and hardly any on Linux.
const QChar kOddelovac = QLatin1Char('|');
// The most connections of one pair listed in the preview; with 12 found, the pair's heading, its
// first 8 connections and a line with an ellipsis are shown.
constexpr int kRadkuNahledu = 8;

// The name without its diacritics, as a user types it on a keyboard without Czech letters.
QString bezDiakritiky(const QString &text)
{
    // Canonical decomposition splits a letter such as "č" into "c" and a combining mark, which
    // isMark() drops, so "Plzeň" comes out as "Plzeň" without its accent, "Plzen".
    QString v;
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (!c.isMark())
            v += c;
    return v;
}

// Completion that matches what is typed against both spellings of a station and always
// puts the station's own name into the field.
class DoplnovaniStanic : public QCompleter {
public:
    using QCompleter::QCompleter;
    // Matching goes by the completion role (Qt::UserRole, set in nastavitStanice), but the field
    // gets the display text, so typing "Plzen" finds the row whose UserRole is "Plzen" and inserts
    // "Plzeň".
    QString pathFromIndex(const QModelIndex &index) const override { return index.data(Qt::DisplayRole).toString(); }
};

} // namespace

// Builds the form, wires it, sets the tab order, and if sources are remembered, starts reading
// their stations right away through nastavitZdroje, so completion is ready by the time a station
// is typed.
DialogImportu::DialogImportu(QString souborNastaveni, Ulozit ulozit, QWidget *parent)
    : QDialog(parent), m_souborNastaveni(std::move(souborNastaveni)), m_ulozit(std::move(ulozit))
{
    setObjectName(QStringLiteral("DialogImportu"));
    setWindowTitle(QStringLiteral("Import z celostátního jízdního řádu"));

    editZdroje = new QLineEdit(this);
    editZdroje->setObjectName(QStringLiteral("editZdroje"));
    editZdroje->setAccessibleName(QStringLiteral("Zdroje"));
    editZdroje->setPlaceholderText(QStringLiteral("JR2027.zip, změny… (oddělené |)"));
    tlacitkoSoubor = new QPushButton(QStringLiteral("&Soubor…"), this);
    tlacitkoSoubor->setObjectName(QStringLiteral("tlacitkoSoubor"));
    tlacitkoSlozka = new QPushButton(QStringLiteral("S&ložka…"), this);
    tlacitkoSlozka->setObjectName(QStringLiteral("tlacitkoSlozka"));

    editOdkud = new QLineEdit(this);
    editOdkud->setObjectName(QStringLiteral("editOdkud"));
    editKam = new QLineEdit(this);
    editKam->setObjectName(QStringLiteral("editKam"));
    tlacitkoProhodit = new QPushButton(QStringLiteral("⇅ &Prohodit"), this);
    tlacitkoProhodit->setObjectName(QStringLiteral("tlacitkoProhodit"));
    tlacitkoProhodit->setToolTip(QStringLiteral("Prohodí stanice Odkud a Kam"));

    // The period starts today unless the user picks another day.
    datumOd = new QDateEdit(QDate::currentDate(), this);
    datumOd->setObjectName(QStringLiteral("datumOd"));
    datumDo = new QDateEdit(this);
    datumDo->setObjectName(QStringLiteral("datumDo"));
    for (QDateEdit *d : {datumOd, datumDo}) {
        d->setDisplayFormat(QStringLiteral("d. M. yyyy"));
        d->setCalendarPopup(true);
    }
    // Until the user sets it, the period ends with the last day the sources hold.
    datumDo->setSpecialValueText(QStringLiteral("konec dat"));
    datumDo->setMinimumDate(QDate(2000, 1, 1));
    // Setting the date to the minimum shows the special value text; vyhledat reads a date equal to
    // the minimum as no end date and passes a null QDate.
    datumDo->setDate(datumDo->minimumDate());
    zpatecni = new QCheckBox(QStringLiteral("i zpá&teční směr"), this);
    zpatecni->setObjectName(QStringLiteral("zpatecni"));

    tlacitkoVyhledat = new QPushButton(QStringLiteral("&Vyhledat"), this);
    tlacitkoVyhledat->setObjectName(QStringLiteral("tlacitkoVyhledat"));
    stav = new QLabel(this);
    stav->setObjectName(QStringLiteral("stav"));
    stav->setWordWrap(true);
    nahled = new QListWidget(this);
    nahled->setObjectName(QStringLiteral("nahled"));
    nahled->setAccessibleName(QStringLiteral("Náhled"));
    nahled->setMinimumHeight(130);
    prubeh = new QProgressBar(this);
    prubeh->setObjectName(QStringLiteral("prubeh"));
    // The bar counts per mille, the same scale the reading thread writes into promile (read * 1000
    // / total).
    prubeh->setRange(0, 1000);
    prubeh->setTextVisible(false);
    tlacitkoZrusit = new QPushButton(QStringLiteral("Zrušit"), this);
    tlacitkoZrusit->setObjectName(QStringLiteral("tlacitkoZrusit"));
    tlacitkoImportovat = new QPushButton(QStringLiteral("&Importovat"), this);
    tlacitkoImportovat->setObjectName(QStringLiteral("tlacitkoImportovat"));
    // Stays disabled until a search returns results; dokonceno enables it.
    tlacitkoImportovat->setEnabled(false);
    auto *zavrit = new QPushButton(QStringLiteral("Zavřít"), this);
    zavrit->setObjectName(QStringLiteral("tlacitkoZavrit"));

    auto *radekZdroju = new QHBoxLayout;
    radekZdroju->addWidget(editZdroje, 1);
    radekZdroju->addWidget(tlacitkoSoubor);
    radekZdroju->addWidget(tlacitkoSlozka);
    auto *stanice = new QGridLayout;
    auto *popisOdkud = new QLabel(QStringLiteral("&Odkud:"), this);
    popisOdkud->setBuddy(editOdkud);
    auto *popisKam = new QLabel(QStringLiteral("&Kam:"), this);
    popisKam->setBuddy(editKam);
    stanice->addWidget(popisOdkud, 0, 0);
    stanice->addWidget(editOdkud, 0, 1);
    stanice->addWidget(popisKam, 1, 0);
    stanice->addWidget(editKam, 1, 1);
    stanice->addWidget(tlacitkoProhodit, 0, 2, 2, 1);
    auto *obdobi = new QHBoxLayout;
    auto *popisOd = new QLabel(QStringLiteral("O&bdobí od:"), this);
    popisOd->setBuddy(datumOd);
    auto *popisDo = new QLabel(QStringLiteral("do:"), this);
    popisDo->setBuddy(datumDo);
    obdobi->addWidget(popisOd);
    obdobi->addWidget(datumOd);
    obdobi->addWidget(popisDo);
    obdobi->addWidget(datumDo);
    obdobi->addStretch(1);
    auto *cteni = new QHBoxLayout;
    cteni->addWidget(prubeh, 1);
    cteni->addWidget(tlacitkoZrusit);
    auto *dole = new QHBoxLayout;
    dole->addWidget(zpatecni);
    dole->addStretch(1);
    dole->addWidget(tlacitkoVyhledat);
    auto *tlacitka = new QHBoxLayout;
    tlacitka->addStretch(1);
    tlacitka->addWidget(tlacitkoImportovat);
    tlacitka->addWidget(zavrit);

    auto *popisZdroju = new QLabel(QStringLiteral("&Zdroje (celostátní jízdní řád, CIS JŘ):"), this);
    popisZdroju->setBuddy(editZdroje);
    auto *hlavni = new QVBoxLayout(this);
    hlavni->addWidget(popisZdroju);
    hlavni->addLayout(radekZdroju);
    hlavni->addLayout(stanice);
    hlavni->addLayout(obdobi);
    hlavni->addLayout(dole);
    hlavni->addLayout(cteni);
    hlavni->addWidget(stav);
    hlavni->addWidget(nahled, 1);
    hlavni->addLayout(tlacitka);
    prubeh->hide();
    tlacitkoZrusit->hide();
    resize(440, 420);

    // The progress is polled from the GUI thread every 100 ms from the atomic promile, rather than
    // signalled by the worker; with no task held the bar stays as it is.
    m_casovac = new QTimer(this);
    m_casovac->setInterval(100);
    connect(m_casovac, &QTimer::timeout, this, [this] {
        if (m_uloha)
            prubeh->setValue(m_uloha->promile.load());
    });
    connect(tlacitkoSoubor, &QPushButton::clicked, this, &DialogImportu::vybratSoubor);
    connect(tlacitkoSlozka, &QPushButton::clicked, this, &DialogImportu::vybratSlozku);
    connect(editZdroje, &QLineEdit::editingFinished, this, [this] {
        if (editZdroje->isModified()) {
            // The flag is cleared so that a later editingFinished without new typing does not
            // start another reading of the same sources; setText in nastavitZdroje leaves it
            // cleared too.
            editZdroje->setModified(false);
            nastavitZdroje(zdroje());
        }
    });
    connect(tlacitkoProhodit, &QPushButton::clicked, this, [this] {
        const QString odkud = editOdkud->text();
        editOdkud->setText(editKam->text());
        editKam->setText(odkud);
    });
    // Enter in a field searches, and once the preview is there, imports (a focused button
    // still takes Enter for itself); not the first button the dialog finds, which swapped the
    // stations just typed.
    tlacitkoVyhledat->setDefault(true);
    // A changed question makes the preview stale: it is looked up again before an import.
    const auto zmenaOtazky = [this] {
        // The results on show no longer answer the question, so importing is blocked and Enter
        // searches again.
        tlacitkoImportovat->setEnabled(false);
        tlacitkoVyhledat->setDefault(true);
    };
    for (QLineEdit *e : {editOdkud, editKam})
        connect(e, &QLineEdit::textChanged, this, zmenaOtazky);
    connect(zpatecni, &QCheckBox::toggled, this, zmenaOtazky);
    connect(tlacitkoVyhledat, &QPushButton::clicked, this, &DialogImportu::vyhledat);
    connect(tlacitkoZrusit, &QPushButton::clicked, this, &DialogImportu::zrusitCteni);
    connect(tlacitkoImportovat, &QPushButton::clicked, this, &DialogImportu::importovat);
    connect(zavrit, &QPushButton::clicked, this, &DialogImportu::reject);

    // The keys go from the sources to the question and on to its answer; the choosers last.
    QWidget *poradi[] = {editZdroje, editOdkud,      editKam,          tlacitkoProhodit, datumOd,
                         datumDo,    zpatecni,       tlacitkoVyhledat, nahled,           tlacitkoImportovat,
                         zavrit,     tlacitkoSoubor, tlacitkoSlozka};
    // Chains each widget to the next: 13 widgets give 12 setTabOrder calls, from the sources field
    // to the folder chooser.
    for (size_t i = 1; i < std::size(poradi); ++i)
        setTabOrder(poradi[i - 1], poradi[i]);

    // With the sources of the last import remembered, the first question is where from.
    const auto ulozene = IniSoubor(m_souborNastaveni).cist(kSekce, kKlicZdroju);
    // An empty or absent value leaves the sources field empty and focused; the stored paths are
    // split on the separator, empty pieces dropped.
    if (ulozene && !ulozene->isEmpty()) {
        nastavitZdroje(ulozene->split(kOddelovac, Qt::SkipEmptyParts));
        editOdkud->setFocus();
    } else {
        editZdroje->setFocus();
    }
}

DialogImportu::~DialogImportu()
{
    // The reading is abandoned, not waited for, so closing the dialog never blocks on a source
    // that hangs.
    opustitCteni();
}

// A reading waiting on a source that does not answer (a pipe, a share gone away) cannot be
// stopped in its read: it is told to end at its next message and left to do so on its own,
// with what it holds, so that neither the window nor the program's end waits for it.
void DialogImportu::opustitCteni()
{
    // The progress callback in the thread returns the negation of this flag, so its next call
    // reports that the reading should stop.
    if (m_uloha)
        m_uloha->zrusit = true;
    // With m_uloha reset, dokonceno no longer recognises this task and ignores its end; the
    // thread's lambda still holds its own shared_ptr, so the task stays alive while the thread
    // uses it.
    m_uloha.reset();
    m_vlakno = nullptr; // deletes itself once it has finished
}

// The reading is over for the dialog, finished or let go: its progress goes and a new search
// may start.
void DialogImportu::skoncitCteni()
{
    opustitCteni();
    m_casovac->stop();
    prubeh->hide();
    tlacitkoZrusit->hide();
    tlacitkoVyhledat->setEnabled(true);
}

void DialogImportu::zrusitCteni()
{
    // Nothing to cancel when no reading runs; reject passes through here too, and then the status
    // text stays as it was.
    if (!m_vlakno)
        return;
    skoncitCteni();
    stav->setStyleSheet(QString());
    stav->setText(QStringLiteral("Čtení bylo zrušeno."));
}

QStringList DialogImportu::zdroje() const
{
    // Pieces are trimmed, blank ones dropped and turned to '/' separators: " C:\a.zip |  | D:\b "
    // gives "C:/a.zip" and "D:/b".
    QStringList v;
    for (const QString &z : editZdroje->text().split(kOddelovac, Qt::SkipEmptyParts))
        if (!z.trimmed().isEmpty())
            v << QDir::fromNativeSeparators(z.trimmed());
    return v;
}

void DialogImportu::nastavitZdroje(const QStringList &zdroje)
{
    QStringList nativni;
    for (const QString &z : zdroje)
        nativni << QDir::toNativeSeparators(z);
    // Shown with native separators and spaced bars; zdroje() trims those spaces when it reads the
    // field back.
    editZdroje->setText(nativni.join(QStringLiteral(" | ")));
    // An empty list only clears the field; no reading starts.
    if (zdroje.isEmpty())
        return;
    // A task without station pairs only lists the stations the sources know.
    auto uloha = std::make_shared<Uloha>();
    uloha->zdroje = zdroje;
    spustit(uloha);
}

void DialogImportu::vybratSoubor()
{
    const QStringList soubory =
        QFileDialog::getOpenFileNames(this, QStringLiteral("Zdroje jízdního řádu"), QString(),
                                      QStringLiteral("Jízdní řád (*.zip *.xml);;Všechny soubory (*)"));
    if (!soubory.isEmpty())
        nastavitZdroje(soubory);
}

void DialogImportu::vybratSlozku()
{
    const QString slozka = QFileDialog::getExistingDirectory(this, QStringLiteral("Složka jízdního řádu"));
    if (!slozka.isEmpty())
        nastavitZdroje({slozka});
}

void DialogImportu::ukazatChybu(const QString &text)
{
    stav->setText(text);
    stav->setStyleSheet(QStringLiteral("color: #b00000"));
}

void DialogImportu::spustit(std::shared_ptr<Uloha> uloha)
{
    // Any reading still running is let go first, so only the finish of this task is acted on.
    opustitCteni(); // the newer question wins
    m_uloha = uloha;
    // The lambda runs on the worker thread and holds a copy of the shared_ptr; it writes only into
    // the task, which the GUI thread reads after finished.
    m_vlakno = QThread::create([uloha] {
        try {
            ImportCzptt imp(uloha->zdroje, uloha->dvojice);
            const bool cele = imp.nacist([&](qint64 precteno, qint64 celkem) {
                // With 250 bytes read of 1000 the bar gets 250; a total of zero gives 0 rather
                // than dividing by it.
                uloha->promile = celkem > 0 ? int(precteno * 1000 / celkem) : 0;
                return !uloha->zrusit.load();
            });
            if (!cele)
                return; // let go by the dialog, which no longer waits for it
            uloha->necitelne = imp.zpravaONecitelnych();
            // Stations are gathered only for a task without pairs, the one nastavitZdroje starts.
            if (uloha->dvojice.isEmpty())
                uloha->stanice = imp.stanice();
            // One result per pair in order: the asked direction, then the return one when it was
            // added.
            for (const auto &[odkud, kam] : std::as_const(uloha->dvojice))
                uloha->vysledky << imp.spoje(odkud, kam, uloha->od, uloha->doKdy);
        } catch (const Chyba &e) {
            // Errors are kept in the task rather than thrown out of the thread; dokonceno shows
            // them in red.
            uloha->chyba = e.zprava();
        } catch (const std::bad_alloc &) {
            uloha->chyba = QStringLiteral("Na přečtení zdrojů nestačí paměť.");
        }
    });
    // With the dialog as the context object, the slot runs on the dialog's thread and the
    // connection goes away with the dialog.
    connect(m_vlakno, &QThread::finished, this, [this, uloha] { dokonceno(uloha); });
    // The thread deletes itself once finished, which is why opustitCteni only forgets the pointer.
    connect(m_vlakno, &QThread::finished, m_vlakno, &QObject::deleteLater);
    prubeh->setValue(0);
    prubeh->show();
    tlacitkoZrusit->show();
    tlacitkoVyhledat->setEnabled(false);
    tlacitkoImportovat->setEnabled(false);
    stav->setStyleSheet(QString());
    stav->setText(uloha->dvojice.isEmpty() ? QStringLiteral("Čtou se stanice…")
                                           : QStringLiteral("Hledají se spojení…"));
    m_casovac->start();
    m_vlakno->start(QThread::LowPriority);
}

void DialogImportu::dokonceno(const std::shared_ptr<Uloha> &uloha)
{
    // A task that a newer one replaced, or one let go by cancelling or closing, finishes without
    // touching the dialog.
    if (uloha != m_uloha)
        return; // a reading that a newer one replaced
    skoncitCteni();
    if (!uloha->chyba.isEmpty()) {
        ukazatChybu(uloha->chyba);
        nahled->clear();
        return;
    }
    if (uloha->dvojice.isEmpty()) {
        nastavitStanice(uloha->stanice);
        IniSoubor ini(m_souborNastaveni);
        // The sources are remembered only once they were read without error, joined by the bare
        // separator.
        Dialogy::chranene(this, [&] { ini.zapsat(kSekce, kKlicZdroju, uloha->zdroje.join(kOddelovac)); });
        const qsizetype n = uloha->stanice.size();
        // Czech plural forms: 1 gives "stanici", 2 to 4 give "stanice", any other count, 0 or 5
        // for instance, gives "stanic".
        const QString tvar = n == 1             ? QStringLiteral("stanici")
                             : n >= 2 && n <= 4 ? QStringLiteral("stanice")
                                                : QStringLiteral("stanic");
        stav->setText(QStringLiteral("Zdroje znají %1 %2.").arg(n).arg(tvar) +
                      (uloha->necitelne.isEmpty() ? QString() : QLatin1Char('\n') + uloha->necitelne));
        return;
    }
    // Kept for importovat, which saves every pair shown here.
    m_vysledky = uloha->vysledky;
    nahled->clear();
    QStringList souhrn;
    for (const VysledekImportu &v : std::as_const(m_vysledky)) {
        souhrn << QStringLiteral("%1 – %2: Nalezeno %3 spojení").arg(v.odkud, v.kam).arg(v.spoje.size());
        nahled->addItem(QStringLiteral("%1 - %2").arg(v.odkud, v.kam));
        for (qsizetype i = 0; i < v.spoje.size() && i < kRadkuNahledu; ++i) {
            const SpojImportu &s = v.spoje[i];
            nahled->addItem(QStringLiteral("    %1 → %2   %3").arg(s.odjezd, s.prijezd, s.poznamka));
        }
        if (v.spoje.size() > kRadkuNahledu)
            nahled->addItem(QStringLiteral("    …"));
    }
    // A single pair gets the short count; with the return direction each pair gets its own line.
    stav->setText(m_vysledky.size() == 1 ? QStringLiteral("Nalezeno %1 spojení").arg(m_vysledky.first().spoje.size())
                                         : souhrn.join(QLatin1Char('\n')));
    if (!uloha->necitelne.isEmpty())
        stav->setText(stav->text() + QLatin1Char('\n') + uloha->necitelne);
    tlacitkoImportovat->setEnabled(true);
    // Once results are there, Enter imports instead of searching again.
    tlacitkoImportovat->setDefault(true);
    tlacitkoImportovat->setFocus();
}

void DialogImportu::nastavitStanice(const QStringList &stanice)
{
    // Each station gets a row keyed by its own spelling and, where that differs, a second row
    // keyed by the spelling without diacritics; both rows display the real name.
    auto *model = new QStandardItemModel(this);
    for (const QString &s : stanice) {
        auto *polozka = new QStandardItem(s);
        polozka->setData(s, Qt::UserRole);
        model->appendRow(polozka);
        const QString ascii = bezDiakritiky(s);
        if (ascii != s) {
            auto *bez = new QStandardItem(s);
            bez->setData(ascii, Qt::UserRole);
            model->appendRow(bez);
        }
    }
    for (QLineEdit *e : {editOdkud, editKam}) {
        // Both fields' completers share one model, owned by the dialog; each completer is owned by
        // its field.
        auto *c = new DoplnovaniStanic(model, e);
        c->setCompletionRole(Qt::UserRole);
        c->setCaseSensitivity(Qt::CaseInsensitive);
        // The rows are interleaved spellings, not sorted, so the completer must not assume a
        // sorted model.
        c->setModelSorting(QCompleter::UnsortedModel);
        // The old completer is deleted later, not at once, as it may be the one sending the
        // current event.
        if (QCompleter *stary = e->completer())
            stary->deleteLater();
        e->setCompleter(c);
    }
}

void DialogImportu::vyhledat()
{
    const QStringList z = zdroje();
    if (z.isEmpty()) {
        ukazatChybu(QStringLiteral("Vyberte zdroje: archiv jízdního řádu, zprávy o změnách nebo jejich složku."));
        return;
    }
    if (editOdkud->text().trimmed().isEmpty() || editKam->text().trimmed().isEmpty()) {
        ukazatChybu(QStringLiteral("Vyplňte stanice Odkud a Kam."));
        return;
    }
    auto uloha = std::make_shared<Uloha>();
    uloha->zdroje = z;
    uloha->dvojice = {{editOdkud->text(), editKam->text()}};
    // Ticking the return direction adds the reversed pair, read in the same pass over the sources.
    if (zpatecni->isChecked())
        uloha->dvojice.append({editKam->text(), editOdkud->text()});
    uloha->od = datumOd->date();
    // The minimum date stands for the end of the data and becomes a null QDate.
    uloha->doKdy = datumDo->date() == datumDo->minimumDate() ? QDate() : datumDo->date();
    spustit(uloha);
}

void DialogImportu::importovat()
{
    // Each pair is saved in turn; when one save fails, the dialog stays open and the pairs saved
    // before it remain saved.
    for (const VysledekImportu &v : std::as_const(m_vysledky))
        if (!m_ulozit(obsahImportu(v), v.odkud + QStringLiteral(" - ") + v.kam))
            return;
    accept();
}

void DialogImportu::reject()
{
    // Cancels a running reading before closing, whether the Close button or Escape led here.
    zrusitCteni();
    QDialog::reject();
}
