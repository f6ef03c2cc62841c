// The main window: the countdown, the alert options, the list of stored timetables, the route
// and the table of connections, in a view mode and an edit mode. It owns the timetable in
// memory and the countdown, the timers that tick once a second, the tray icon, and the store's
// flows (list, load, save, save under a new name, delete).
#pragma once

#include "Dialogy.h"
#include "Odpocet.h"
#include "TJizdniRad.h"
#include "Umisteni.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <utility>

class Budik;
class DialogImportu;
class JizdniRadModel;
class OznameniPlochy;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QSessionManager;
class QSystemTrayIcon;
class QTableView;
class QTimer;
class QAction;
class SpinEdit;
class TForm2;
class TForm3;
class VetaPredstihu;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // slozkaProgramu: the program's folder, ending with a separator; every timetable and
    // the settings file lie there.
    explicit TForm1(const QString &slozkaProgramu, QWidget *parent = nullptr);
    // The timetables, the settings and the alarm sound where `umisteni` says.
    explicit TForm1(const Umisteni &umisteni, QWidget *parent = nullptr);
    ~TForm1() override;

    // The save-as dialog and the full-screen alert, created after this window.
    void pripojitOkna(TForm2 *form2, TForm3 *form3);

    TJizdniRad &jizdniRad() { return m_rad; }
    Odpocet &odpocet() { return m_odpocet; }
    JizdniRadModel *model() const { return m_model; }
    const QString &slozkaProgramu() const { return m_slozka; }
    const QString &nazevRadu() const { return m_nazevRadu; }
    Budik *budik() const { return m_budik; }
    bool editace() const { return m_odpocet.editace; }
    // The colour of the full-screen alert text, red + 256 green + 65536 blue; black when the
    // settings file holds a number that is no colour.
    quint32 barva() const { return m_barva >= 0 && m_barva <= 0xFFFFFF ? quint32(m_barva) : 0; }
    // Where a box of the window belongs: the save-as dialog while it is open (this window is
    // disabled then), else this window.
    QWidget *vlastnikDialogu() const;

    bool zmeneno = false;

    // Controls, under the names the program's handlers use.
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLineEdit *Edit4 = nullptr; // edit mode: the days the connection runs on ("Jede:")
    SpinEdit *AdvSpinEdit1 = nullptr;
    SpinEdit *AdvSpinEdit2 = nullptr;
    SpinEdit *AdvSpinEdit3 = nullptr;
    SpinEdit *AdvSpinEdit4 = nullptr;
    SpinEdit *AdvSpinEdit5 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *Button5 = nullptr;
    QPushButton *Button6 = nullptr;
    QPushButton *Button7 = nullptr;
    QPushButton *Button8 = nullptr; // "Importovat…": the official timetable's import
    QListWidget *FileListBox1 = nullptr;
    QTableView *AdvStringGrid1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    VetaPredstihu *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;   // "Jede:"
    QLabel *Label7 = nullptr;   // under the table: how the alert comes when it cannot come as chosen
    QLabel *Label8 = nullptr;   // under the table in view mode: the selected row's note and days, on one line
    QLabel *Popisek1 = nullptr; // "Odjezd" above AdvSpinEdit1 and AdvSpinEdit2
    QLabel *Popisek2 = nullptr; // the colon between them
    QLabel *Popisek3 = nullptr; // "Příjezd" above AdvSpinEdit3 and AdvSpinEdit4
    QLabel *Popisek4 = nullptr; // the colon between them
    // Made once the window has been painted (or at the first tick, if it never is): see dokoncitStart().
    QSystemTrayIcon *TrayIcon1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Otevrit1 = nullptr;
    QAction *Importovat1 = nullptr;
    QAction *Spoustet1 = nullptr; // "Spouštět po přihlášení"; none where the desktop has no autostart
    QAction *Ukoncit1 = nullptr;
    QMenu *PopupMenu2 = nullptr; // the window's own menu: the tray menu's entries without a tray
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;

    // Modes.
    void Editovat();
    void Konec_editace();
    // Column widths for more than ten rows, and for at most ten.
    void Zmensit();
    void Zvetsit();

    // The store.
    void Obnovit_seznam();
    void FileListBox1Click();
    // The save under a new name (the save-as dialog's button). Returns whether the dialog
    // may close: false when the name was refused or the write failed.
    bool ulozitJako(const QString &nazev);
    // The save-as dialog has closed: what waited for the timetable to be saved goes on when
    // it was saved, and is dropped when the dialog was closed without saving.
    void ulozitJakoZavreno();

    // Handlers.
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Edit1Change();
    void Edit2Change();
    void AdvSpinEdit1KeyPress();
    void AdvSpinEdit2KeyPress();
    void AdvSpinEdit3KeyPress();
    void AdvSpinEdit4KeyPress();
    void AdvSpinEdit5Change();
    void CheckBox1Click();
    void AdvStringGrid1ClickCell(int radek, int sloupec);
    void AdvStringGrid1Click();
    void AdvStringGrid1KeyDown();
    void AdvStringGrid1KeyUp();
    QString AdvStringGrid1GridHint(int radek) const;
    bool FormCloseQuery();
    void FormClose();
    void FormCreate();
    void FormShow();
    void Timer1Timer();
    void Timer2Timer();
    void Minimalizovat();
    void Otevrit1Click();
    void TrayIcon1DblClick();
    void Ukoncit1Click();
    // Opens the import of the official timetable, with `zdroje` as its sources when given.
    void importovat(const QStringList &zdroje = {});
    DialogImportu *dialogImportu() const { return m_dialogImportu; }
    // Saves an imported timetable as `nazev` (asking before it replaces one) and shows it.
    bool ulozitImport(const ObsahRadu &obsah, const QString &nazev);
    // Says under the table how an alert without the full-screen option comes, when no balloon
    // can show here; the table gives the line its room.
    void obnovitCestuUpozorneni();
    // The window's height within the screen's available area (panels left out): on a small
    // or scaled screen the table gives up rows, down to a few.
    void prizpusobitObrazovce();
    // The session of the desktop ends: the close question decides whether it may, and the
    // settings are written as at a close, also while the window is in the tray.
    void ukonceniRelace(QSessionManager &relace);

signals:
    // The window has closed for good: the program ends.
    void ukoncit();
    // The window has been painted for the first time (or the first tick came without it).
    void vykresleno();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;
    // An archive or folder of the official timetable dropped onto the window opens its import.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void vytvoritOvladace();
    void propojit();
    void ulozit();
    void novy();
    void smazat();
    bool otevritUlozitJako();
    // Before the timetable on screen is replaced: asks whether its unsaved changes are to be
    // saved, and saves them. Returns whether the caller may replace it now. A timetable without
    // a file is saved through the save-as dialog; `potom` then does the caller's work once it
    // has been saved.
    bool zachranitZmeny(std::function<void()> potom);
    // Before a save over the timetable's own file: a workbook with further sheets or merged
    // ranges loses them, and the user is asked first. Returns whether the save may go on.
    bool smiPrepsatSesit();
    // Writes the timetable into the file of `nazev`; what that file now holds has no further
    // sheet and no merged range, so the next save has nothing to ask about.
    void zapsat(const QString &nazev);
    // Whether the timetable on screen differs from what its file holds (a new one: from the
    // empty one), a note or days typed on the edit line and not yet applied counting too.
    bool neulozeno() const;
    bool radekUpravNepouzit() const;
    // Before a save: the note and days typed on the edit line go to the selected row when the
    // line still shows that row's times; otherwise the user is asked whether to go on without
    // them. False: the save is not to go on.
    bool pouzitRadekUprav();
    // The four times of the edit line, a time out of range refused in a box naming its field
    // (which takes the focus). With `prazdneNechat`, a pair of empty fields reads -1 and -1:
    // the row's time stays as it is.
    std::optional<std::array<int, 4>> casyRadkuUprav(bool prazdneNechat);
    // What is on screen now is what is stored.
    void zapamatovatUlozeny();
    void prepocitatZmeneno();
    // "Storno": ends the edit mode; unsaved edits are asked about first.
    void storno();
    // The stored timetable on screen again, its unsaved edits dropped; a new timetable goes,
    // and the list's timetable (or none) comes back.
    void zahoditZmeny();
    // No timetable on screen: the list is empty.
    void vyprazdnit();
    // Whether the row may be picked: in view mode only a row whose departure reads, the one
    // the countdown can count to; in edit mode any row, to be mended.
    bool lzeVybrat(int radek) const;
    // The view mode's pick of a row whose departure cannot be read is refused: the status line
    // says why and the selection goes back. True when refused.
    bool odmitnoutNecitelny();
    // A pick in the list by the user's mouse or keys.
    void vybratZeSeznamu();
    void smazatPolozku(const QString &nazev);
    void vybratPolozku(int radek);
    void vybratPolozku(const QString &nazev);
    void vyberModeluZmenen(int radek);
    void vyberViduZmenen(int radek);
    void obnovitRadekVidu();
    // Mouse events of the table's viewport; true for one the table must not see.
    bool mysVTabulce(QEvent *event);
    void nastavitNapovedu(const QString &text);
    // What the start does once the window has been painted, none of it part of what the window
    // shows: the tray icon (asking the desktop for its tray is a D-Bus round trip) and the
    // alert's sound player (a module with the sound libraries); then it says vykresleno().
    // Once only.
    void dokoncitStart();
    void nastavitSirkuSloupcu(int sirka);
    // The top row: three wide buttons while editing, four with the import otherwise.
    void rozlozitHorniRadu(bool editace);
    // The table down to the window's bottom margin, or to the lines under it while they show.
    void rozmistitSpodek();
    // The selected row's note and the days it runs on under the table, in view mode; shortened
    // to the table's width, the whole text in the line's hint.
    void obnovitPoznamkuRadku();
    void naplanovatTik();
    void nacistNastaveni();
    template <typename F> void chranit(F &&telo);

    QString m_slozka;
    Umisteni m_umisteni;
    TJizdniRad m_rad;
    Odpocet m_odpocet;
    JizdniRadModel *m_model = nullptr;
    QPointer<TForm2> m_form2; // the windows made after this one may go before it
    QPointer<TForm3> m_form3;
    Budik *m_budik = nullptr;
    DialogImportu *m_dialogImportu = nullptr;
    OznameniPlochy *m_oznameni = nullptr;
    QWidget *m_plochaTabulky = nullptr; // the viewports whose events the window watches
    QWidget *m_plochaSeznamu = nullptr;
    QString m_nazevRadu;
    ObsahRadu m_ulozeny;        // what the file of the timetable on screen holds
    int m_radekPredVyberem = 0; // the selected row before the user's last move in the table
    QString m_zpravaStavu;      // said in the status line for a while instead of the countdown
    QElapsedTimer m_zpravaStavuOd;
    QString m_polozkaNaObrazovce;          // the list's entry selected while the timetable on screen was shown
    std::function<void()> m_poUlozeniJako; // see zachranitZmeny()
    QString m_napoveda = QStringLiteral("Pendlovka"); // the tray's hint, kept for the icon made later
    qint64 m_barva = 0;            // as read from the settings file, kept there unless another colour is chosen
    int m_sirkaSloupce = 0;        // the width of a column for the table's two columns
    bool m_zobrazeno = false;      // the first showing ran the show handling
    bool m_zavreno = false;        // the window closed for good and wrote the settings
    bool m_dokoncitNaRade = false; // dokoncitStart() is to run after the painting
    bool m_vyberProgramem = false; // the program moves the list's or the table's selection
    bool m_zVidu = false;          // the table's selection moved and the model follows it
    bool m_mysNaSeznamu = false;   // a mouse button went down on the list
    bool m_presunMysi = false;     // ... and moved its selection, which loads when it is released
    bool m_nactenoMysi = false;    // ... and the release loaded the entry the click then names
    bool m_levyStisk = false;      // the left button went down on a row of the table
};

// Runs a handler's body, showing an error it raises in the error box.
template <typename F> void TForm1::chranit(F &&telo)
{
    Dialogy::chranene(vlastnikDialogu(), std::forward<F>(telo));
}
