// The main window: the construction of its controls and their connections, and its two
// modes. The store's flows are in Pendlovka_f_sklad.cpp, the table and the handlers of the
// controls in Pendlovka_f_obsluha.cpp, the start, the tick and the tray in Pendlovka_f_tik.cpp.
//
// Every handler that Qt calls runs its body through chranit(): an error raised by the
// timetable, the workbook codec or the settings is shown in the error box there, and what
// the handler did before it stays done.
#include "Pendlovka_f.h"

#include "Budik.h"
#include "Dialogy.h"
#include "DnyProvozu.h"
#include "DvojklikIkony.h"
#include "JizdniRadModel.h"
#include "OznameniPlochy.h"
#include "Pismo.h"
#include "SpinEdit.h"
#include "SpousteniPoPrihlaseni.h"
#include "Stopa.h"
#include "TabulkaSpoju.h"
#include "Ulozit_jako_f.h"
#include "Upozorneni.h"
#include "Upozorneni_f.h"
#include "VetaPredstihu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProxyStyle>
#include <QPushButton>
#include <QSessionManager>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QSystemTrayIcon>
#include <QTableView>
#include <QTimer>

#include <utility>

namespace {

constexpr int kSirka = 125;     // a column of the table, and the route fields
constexpr int kUzkaSirka = 116; // the same with more than ten rows, leaving room for the scroll bar
constexpr int kVyskaRadku = 24;
constexpr int kSirkaZnacek = 48; // the column of the days a connection runs on, when there is one

// Items of the list of timetables are 18 pixels high.
class PolozkaSeznamu : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), Pismo::px(18)};
    }
};

// The table's grid in the light grey of the desktop the program was made for. A style sheet
// would say it in one line, but it puts the table and everything in it under the style-sheet
// engine, which costs the start more than the rest of the table.
class MrizkaTabulky : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *navrat) const override
    {
        if (hint == SH_Table_GridLineColor)
            return int(qRgb(0xF0, 0xEC, 0xEC));
        return QProxyStyle::styleHint(hint, option, widget, navrat);
    }
};

// An icon of our own resources, which are PNG: read as such, without asking every image
// format plugin whether the file is theirs (each one a library to load).
QIcon ikona(const QString &soubor)
{
    QImageReader cteni(soubor, "png");
    cteni.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(cteni.read()));
}

QLabel *popisek(QWidget *rodic, const QString &jmeno, const QString &text, QPoint misto)
{
    auto *l = new QLabel(text, rodic);
    l->setObjectName(jmeno);
    l->setTextFormat(Qt::PlainText);
    l->move(Pismo::px(misto));
    l->adjustSize();
    return l;
}

template <typename T> T *ovladac(QWidget *rodic, const QString &jmeno, QRect misto)
{
    auto *w = new T(rodic);
    w->setObjectName(jmeno);
    w->setGeometry(Pismo::px(misto));
    return w;
}

QPushButton *tlacitko(QWidget *rodic, const QString &jmeno, const QString &text, QRect misto)
{
    auto *b = ovladac<QPushButton>(rodic, jmeno, misto);
    b->setText(text);
    b->setAutoDefault(false);
    return b;
}

QCheckBox *zaskrtavatko(QWidget *rodic, const QString &jmeno, const QString &text, QRect misto)
{
    auto *c = ovladac<QCheckBox>(rodic, jmeno, misto);
    c->setText(text);
    c->setChecked(true);
    // The box and the gap after it as the layout counts them (13 and 3 pixels): some styles
    // draw both wider, and the caption would run under the control beside it.
    c->setStyleSheet(QStringLiteral("QCheckBox { spacing: %1px; } QCheckBox::indicator { width: %2px; height: %2px; }")
                         .arg(Pismo::px(3))
                         .arg(Pismo::px(13)));
    return c;
}

SpinEdit *ciselnePole(QWidget *rodic, const QString &jmeno, int min, int max, int hodnota, QRect misto)
{
    auto *s = new SpinEdit(min, max, hodnota, rodic);
    s->setObjectName(jmeno);
    s->setGeometry(Pismo::px(misto));
    return s;
}

// The caption above a pair of time fields, hours and minutes: 4 pixels above them, centred on
// the pair, and the label that names the hours field for the access key and screen readers.
QLabel *popisekDvojice(QWidget *rodic, const QString &jmeno, const QString &text, QWidget *hodiny,
                       const QWidget *minuty)
{
    auto *l = new QLabel(text, rodic);
    l->setObjectName(jmeno);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    l->setBuddy(hodiny);
    const int vyska = Pismo::px(13);
    const int od = hodiny->x();
    l->setGeometry(od, hodiny->y() - Pismo::px(4) - vyska, minuty->x() + minuty->width() - od, vyska);
    return l;
}

// The colon in the gap between the hours and the minutes of a time, as a time is written.
QLabel *dvojtecka(QWidget *rodic, const QString &jmeno, const QWidget *hodiny, const QWidget *minuty)
{
    auto *l = new QLabel(QStringLiteral(":"), rodic);
    l->setObjectName(jmeno);
    l->setAlignment(Qt::AlignCenter);
    const int od = hodiny->x() + hodiny->width();
    l->setGeometry(od, hodiny->y(), minuty->x() - od, hodiny->height());
    return l;
}

// What a load tells about rows whose times cannot be read: which rows, as the table shows
// them, and what the countdown does with them.
QString zpravaONecitelnych(const TJizdniRad &rad, const QList<int> &radky)
{
    constexpr int kNejvic = 10;
    QString text = radky.size() == 1 ? QStringLiteral("Tento spoj má čas, který nelze přečíst:")
                                     : QStringLiteral("Tyto spoje mají čas, který nelze přečíst:");
    for (qsizetype i = 0; i < radky.size() && i < kNejvic; ++i) {
        const TSpoj &s = rad.spoje[radky[i]];
        text += QStringLiteral("\nřádek %1: %2 – %3").arg(radky[i] + 1).arg(s.odjezd, s.prijezd);
    }
    if (radky.size() > kNejvic)
        text += QStringLiteral("\na dalších %1").arg(radky.size() - kNejvic);
    return text + QStringLiteral("\nOdpočet a upozornění vynechávají spoje, jejichž odjezd nelze přečíst. "
                                 "Opravit je lze po stisku „Změnit“.");
}

} // namespace

TForm1::TForm1(const QString &slozkaProgramu, QWidget *parent) : TForm1(Umisteni::veSlozce(slozkaProgramu), parent) {}

TForm1::TForm1(const Umisteni &umisteni, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_slozka(umisteni.rady), m_umisteni(umisteni), m_odpocet(m_rad)
{
    m_oznameni = new OznameniPlochy(this);
    vytvoritOvladace();
    propojit();
    FormCreate();
}

TForm1::~TForm1()
{
    // The table and its model read the timetable, which goes with this object's members:
    // they go first, and their last events no longer reach this object's filter.
    for (QObject *o : {static_cast<QObject *>(AdvStringGrid1), static_cast<QObject *>(m_plochaTabulky),
                       static_cast<QObject *>(FileListBox1), static_cast<QObject *>(m_plochaSeznamu)})
        o->removeEventFilter(this);
    delete AdvStringGrid1;
    delete m_model;
    delete PopupMenu1;
}

void TForm1::vytvoritOvladace()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Pendlovka"));
    // The program's icon for every window it opens (save-as, the questions, the alert), not
    // the main window's alone: a window without one shows the system's generic icon.
    QApplication::setWindowIcon(ikona(QStringLiteral(":/pendlovka.png")));
    setFont(Pismo::tahoma(11));
    setFixedSize(Pismo::px(270), Pismo::px(505));
    setAcceptDrops(true);

    // The lead-time sentence lies under the check box and the lead-time field: made first.
    Label4 = new VetaPredstihu(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setText(textPredstihu(10));
    Label4->setAccessibleName(textPredstihu(10).simplified());
    Label4->setGeometry(Pismo::px(QRect(8, 64, Pismo::kSirkaVetyPredstihu, 13)));

    // In the order of the tab stops.
    Edit1 = ovladac<QLineEdit>(this, QStringLiteral("Edit1"), {8, 227, kSirka, 21});
    Edit2 = ovladac<QLineEdit>(this, QStringLiteral("Edit2"), {136, 227, kSirka, 21});
    AdvSpinEdit1 = ciselnePole(this, QStringLiteral("AdvSpinEdit1"), 0, 23, 0, {16, 51, 35, 22});
    AdvSpinEdit2 = ciselnePole(this, QStringLiteral("AdvSpinEdit2"), 0, 59, 0, {56, 51, 35, 22});
    AdvSpinEdit3 = ciselnePole(this, QStringLiteral("AdvSpinEdit3"), 0, 23, 0, {178, 51, 35, 22});
    AdvSpinEdit4 = ciselnePole(this, QStringLiteral("AdvSpinEdit4"), 0, 59, 0, {218, 51, 35, 22});
    AdvSpinEdit4->setChytryKrok(true);
    for (SpinEdit *pole : {AdvSpinEdit1, AdvSpinEdit2, AdvSpinEdit3, AdvSpinEdit4})
        pole->setCas(true);
    Button1 = tlacitko(this, QStringLiteral("Button1"), QStringLiteral("&Přidat spoj"), {16, 79, 75, 25});
    Button2 = tlacitko(this, QStringLiteral("Button2"), QStringLiteral("&Odebrat spoj"), {97, 79, 75, 25});
    Button3 = tlacitko(this, QStringLiteral("Button3"), QStringLiteral("&Změnit spoj"), {178, 79, 75, 25});
    // Four buttons share the top row: the import sits beside "Nový", where a newcomer looks
    // for a way to get a timetable.
    Button4 = tlacitko(this, QStringLiteral("Button4"), QStringLiteral("&Nový"), {8, 8, 58, 25});
    Button8 = tlacitko(this, QStringLiteral("Button8"), QStringLiteral("&Importovat…"), {69, 8, 70, 25});
    Button5 = tlacitko(this, QStringLiteral("Button5"), QStringLiteral("&Smazat"), {142, 8, 58, 25});
    Button6 = tlacitko(this, QStringLiteral("Button6"), QStringLiteral("Z&měnit"), {203, 8, 59, 25});

    FileListBox1 = ovladac<QListWidget>(this, QStringLiteral("FileListBox1"), {8, 110, 254, 94});
    FileListBox1->setFont(Pismo::tahoma(15));
    FileListBox1->setItemDelegate(new PolozkaSeznamu(FileListBox1));
    FileListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    FileListBox1->setUniformItemSizes(true);

    auto *tabulka = ovladac<TabulkaSpoju>(this, QStringLiteral("AdvStringGrid1"), {8, 253, 254, 244});
    // The keys pass over the rows a pick would refuse.
    tabulka->setLzeVybrat([this](int radek) { return lzeVybrat(radek); });
    AdvStringGrid1 = tabulka;
    // Hidden before the model comes: a visible header measures its captions in a font of its
    // own, which costs a font of its own.
    AdvStringGrid1->horizontalHeader()->hide();
    AdvStringGrid1->verticalHeader()->hide();
    m_model = new JizdniRadModel(m_rad, this);
    AdvStringGrid1->setModel(m_model);
    AdvStringGrid1->setItemDelegate(new PoznamkaDelegate(AdvStringGrid1));
    AdvStringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    AdvStringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    AdvStringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AdvStringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    AdvStringGrid1->verticalHeader()->setMinimumSectionSize(Pismo::px(kVyskaRadku));
    AdvStringGrid1->verticalHeader()->setDefaultSectionSize(Pismo::px(kVyskaRadku));
    AdvStringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    AdvStringGrid1->horizontalHeader()->setDefaultSectionSize(Pismo::px(kSirka));
    m_sirkaSloupce = Pismo::px(kSirka);
    AdvStringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    AdvStringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    AdvStringGrid1->setWordWrap(false);
    AdvStringGrid1->setTabKeyNavigation(false); // Tab leaves the table for the next control
    // The same style as the rest of the window, in an instance of its own that the table owns.
    auto *styl = new MrizkaTabulky(QApplication::style()->name());
    styl->setParent(AdvStringGrid1);
    AdvStringGrid1->setStyle(styl);
    // The list-selection look of the desktop the program was made for: pale blue, dark text.
    QPalette paleta = AdvStringGrid1->palette();
    for (auto skupina : {QPalette::Active, QPalette::Inactive}) {
        paleta.setColor(skupina, QPalette::Highlight, QColor(0xCC, 0xE8, 0xFF));
        paleta.setColor(skupina, QPalette::HighlightedText, Qt::black);
    }
    AdvStringGrid1->setPalette(paleta);

    CheckBox1 = zaskrtavatko(this, QStringLiteral("CheckBox1"), QStringLiteral("na příští vlak"), {77, 62, 81, 17});
    AdvSpinEdit5 = ciselnePole(this, QStringLiteral("AdvSpinEdit5"), 1, 59, 10, {156, 61, 35, 22});
    AdvSpinEdit5->setChytryKrok(true);
    AdvSpinEdit5->setPovinny(true);
    Label4->setPole(AdvSpinEdit5);
    CheckBox2 = zaskrtavatko(this, QStringLiteral("CheckBox2"), QStringLiteral("zvukem"), {8, 87, 64, 17});
    CheckBox3 =
        zaskrtavatko(this, QStringLiteral("CheckBox3"), QStringLiteral("přes celou obrazovku -"), {65, 87, 130, 17});
    Button7 = tlacitko(this, QStringLiteral("Button7"), QStringLiteral("Barva"), {194, 83, 68, 25});
    Edit3 = ovladac<QLineEdit>(this, QStringLiteral("Edit3"), {97, 52, 75, 21});
    // The days a connection runs on: in the route's caption row, right of "Kam:", where edit
    // mode has room without moving any of its controls.
    Edit4 = ovladac<QLineEdit>(this, QStringLiteral("Edit4"), {200, 205, 61, 21});

    // Tab goes through the edit line as it reads, the departure, the note, the arrival and the
    // days, before the buttons that apply it.
    QWidget::setTabOrder(AdvSpinEdit2, Edit3);
    QWidget::setTabOrder(Edit3, AdvSpinEdit3);
    QWidget::setTabOrder(AdvSpinEdit4, Edit4);
    QWidget::setTabOrder(Edit4, Button1);

    Label1 = popisek(this, QStringLiteral("Label1"), QStringLiteral("Odkud:"), {8, 208});
    Label2 = popisek(this, QStringLiteral("Label2"), QStringLiteral("Kam:"), {136, 208});
    Label3 = popisek(this, QStringLiteral("Label3"), QString(), {6, 37});
    Label3->setFont(Pismo::tahoma(15, true));
    Label5 = popisek(this, QStringLiteral("Label5"), QStringLiteral("Poznámka:"), {97, 34});
    Label6 = popisek(this, QStringLiteral("Label6"), QStringLiteral("Jede:"), {0, 0});
    Label6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label6->setGeometry(Pismo::px(QRect(164, 205, 32, 21)));
    Label6->setBuddy(Edit4);
    // Which pair is the departure and which the arrival; hours and minutes are the two sides
    // of the colon, and each field's hint says which it is.
    Popisek1 = popisekDvojice(this, QStringLiteral("Popisek1"), QStringLiteral("Odjezd"), AdvSpinEdit1, AdvSpinEdit2);
    Popisek2 = dvojtecka(this, QStringLiteral("Popisek2"), AdvSpinEdit1, AdvSpinEdit2);
    Popisek3 = popisekDvojice(this, QStringLiteral("Popisek3"), QStringLiteral("Příjezd"), AdvSpinEdit3, AdvSpinEdit4);
    Popisek4 = dvojtecka(this, QStringLiteral("Popisek4"), AdvSpinEdit3, AdvSpinEdit4);
    AdvSpinEdit1->setToolTip(QStringLiteral("Hodiny odjezdu"));
    AdvSpinEdit2->setToolTip(QStringLiteral("Minuty odjezdu"));
    AdvSpinEdit3->setToolTip(QStringLiteral("Hodiny příjezdu"));
    AdvSpinEdit4->setToolTip(QStringLiteral("Minuty příjezdu"));

    // Fields and lists have no caption of their own, and the status line's text changes every
    // second: screen readers (and the end-to-end tests) know them by these names.
    Edit1->setAccessibleName(QStringLiteral("Odkud"));
    Edit2->setAccessibleName(QStringLiteral("Kam"));
    Edit3->setAccessibleName(QStringLiteral("Poznámka"));
    Edit4->setAccessibleName(QStringLiteral("Jede"));
    AdvSpinEdit1->setAccessibleName(QStringLiteral("odjezd hodiny"));
    AdvSpinEdit2->setAccessibleName(QStringLiteral("odjezd minuty"));
    AdvSpinEdit3->setAccessibleName(QStringLiteral("příjezd hodiny"));
    AdvSpinEdit4->setAccessibleName(QStringLiteral("příjezd minuty"));
    AdvSpinEdit5->setAccessibleName(QStringLiteral("minut předem"));
    FileListBox1->setAccessibleName(QStringLiteral("jízdní řády"));
    AdvStringGrid1->setAccessibleName(QStringLiteral("spoje"));
    Label3->setAccessibleDescription(QStringLiteral("stavový řádek"));
    CheckBox3->setAccessibleName(QStringLiteral("přes celou obrazovku"));

    // Visible at start: the view mode without the status line.
    for (QWidget *w : std::initializer_list<QWidget *>{AdvSpinEdit1, AdvSpinEdit2, AdvSpinEdit3, AdvSpinEdit4, Popisek1,
                                                       Popisek2, Popisek3, Popisek4, Button1, Button2, Button3, Label3,
                                                       Label5, Edit3, Label6, Edit4})
        w->hide();

    // Under the table, in the room the table gives it while it is shown.
    Label7 = popisek(this, QStringLiteral("Label7"), QString(), {8, 0});
    Label7->setWordWrap(true);
    Label7->hide();
    Label8 = popisek(this, QStringLiteral("Label8"), QString(), {8, 0});
    Label8->hide();

    // Components without a place on screen. The tray's menu is no child of the window: the
    // window is disabled while the save-as dialog is open, and the menu would be with it.
    PopupMenu1 = new QMenu;
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Otevrit1 = PopupMenu1->addAction(QStringLiteral("Otevřít"));
    Otevrit1->setObjectName(QStringLiteral("Otevrit1"));
    Importovat1 = PopupMenu1->addAction(QStringLiteral("Importovat jízdní řád…"));
    Importovat1->setObjectName(QStringLiteral("Importovat1"));
    if (SpousteniPoPrihlaseni::podporovano()) {
        Spoustet1 = PopupMenu1->addAction(QStringLiteral("Spouštět po přihlášení"));
        Spoustet1->setObjectName(QStringLiteral("Spoustet1"));
        Spoustet1->setCheckable(true);
    }
    Ukoncit1 = PopupMenu1->addAction(QStringLiteral("Ukončit"));
    Ukoncit1->setObjectName(QStringLiteral("Ukoncit1"));
    // The same entries in the window's own menu (right button, the menu key, Shift+F10), where
    // a desktop without a tray has no other way to them; "Otevřít" is the window itself.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    if (Spoustet1)
        PopupMenu2->addAction(Spoustet1);
    PopupMenu2->addAction(Ukoncit1);

    // Timer1 is re-armed after each tick for just after the next whole second of the clock.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setSingleShot(true);
    Timer2->start(1000);
}

void TForm1::propojit()
{
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    connect(Button8, &QPushButton::clicked, this, [this] { importovat(); });
    // Enter presses a focused button as Space does (the buttons are no dialog's default).
    for (QPushButton *b : {Button1, Button2, Button3, Button4, Button5, Button6, Button7, Button8})
        b->installEventFilter(this);
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(Edit2, &QLineEdit::textChanged, this, [this] { Edit2Change(); });
    connect(AdvSpinEdit1, &SpinEdit::enterStisknut, this, [this] { AdvSpinEdit1KeyPress(); });
    connect(AdvSpinEdit2, &SpinEdit::enterStisknut, this, [this] { AdvSpinEdit2KeyPress(); });
    connect(AdvSpinEdit3, &SpinEdit::enterStisknut, this, [this] { AdvSpinEdit3KeyPress(); });
    connect(AdvSpinEdit4, &SpinEdit::enterStisknut, this, [this] { AdvSpinEdit4KeyPress(); });
    // "9:30" typed into the hours: the separator goes on to the minutes.
    connect(AdvSpinEdit1, &SpinEdit::oddelovacStisknut, this, [this] { AdvSpinEdit2->setFocus(); });
    connect(AdvSpinEdit3, &SpinEdit::oddelovacStisknut, this, [this] { AdvSpinEdit4->setFocus(); });
    connect(AdvSpinEdit5, &SpinEdit::valueChanged, this, [this] { AdvSpinEdit5Change(); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(CheckBox3, &QCheckBox::toggled, this, [this] { obnovitCestuUpozorneni(); });

    // A click loads its entry, also the one already selected; the release before it has
    // loaded an entry that the press or a drag moved the selection to.
    connect(FileListBox1, &QListWidget::itemClicked, this, [this] {
        if (!m_nactenoMysi)
            vybratZeSeznamu();
        m_nactenoMysi = false;
    });
    // A move of the selection with the keyboard loads at once; one made with the mouse (any
    // button, a drag, a press released elsewhere) when the button is released.
    connect(FileListBox1, &QListWidget::currentRowChanged, this, [this] {
        if (m_vyberProgramem)
            return;
        if (m_mysNaSeznamu)
            m_presunMysi = true;
        else
            vybratZeSeznamu();
    });
    m_plochaSeznamu = FileListBox1->viewport();
    FileListBox1->installEventFilter(this);
    m_plochaSeznamu->installEventFilter(this);

    connect(AdvStringGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &aktualni) {
                if (!m_vyberProgramem && aktualni.isValid())
                    vyberViduZmenen(aktualni.row());
            });
    // What the selected row says beyond its cells (its note, the days it runs on) is the
    // table's description: a screen reader reads it without the mouse's hint.
    connect(AdvStringGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &aktualni) {
                AdvStringGrid1->setAccessibleDescription(m_model->napovedaRadku(aktualni.row()));
                obnovitPoznamkuRadku();
            });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // Marks typed in edit mode may have given the table its third column.
        nastavitSirkuSloupcu(m_sirkaSloupce);
        pouzitSloucene(AdvStringGrid1, m_rad);
        obnovitRadekVidu();
        obnovitPoznamkuRadku();
    });
    m_plochaTabulky = AdvStringGrid1->viewport();
    AdvStringGrid1->installEventFilter(this);
    m_plochaTabulky->installEventFilter(this);

    // The timetable's side effects.
    connect(&m_rad, &TJizdniRad::zprava, this,
            [this](const QString &text) { Dialogy::informace(vlastnikDialogu(), text); });
    connect(&m_rad, &TJizdniRad::zmeneno, this, [this] { prepocitatZmeneno(); });
    connect(&m_rad, &TJizdniRad::zmensit, this, [this] { Zmensit(); });
    connect(&m_rad, &TJizdniRad::zvetsit, this, [this] { Zvetsit(); });
    connect(&m_rad, &TJizdniRad::fokusNaOdjezd, this, [this] { AdvSpinEdit1->setFocus(); });
    connect(&m_rad, &TJizdniRad::vyberZmenen, this, [this](int radek) { vyberModeluZmenen(radek); });
    // Said once the load has ended and the window shows the timetable, and only for the last
    // of the loads before that (the start loads the first timetable, then the one last used).
    auto *zpravaOCasech = new QTimer(this);
    zpravaOCasech->setSingleShot(true);
    // The rows are named where the table shows them, after the window has sorted them.
    connect(zpravaOCasech, &QTimer::timeout, this, [this] {
        QList<int> radky;
        for (qsizetype i = 0; i < m_rad.spoje.size(); ++i)
            if (!TJizdniRad::citelny(m_rad.spoje[i]))
                radky.append(int(i));
        if (!radky.isEmpty())
            Dialogy::informace(vlastnikDialogu(), zpravaONecitelnych(m_rad, radky));
    });
    connect(&m_rad, &TJizdniRad::casyNelzePrecist, this, [zpravaOCasech](const QList<int> &radky) {
        if (radky.isEmpty())
            zpravaOCasech->stop();
        else
            zpravaOCasech->start(0);
    });

    // The countdown's side effects.
    connect(&m_odpocet, &Odpocet::stavovyRadek, this, [this](const QString &text) {
        constexpr qint64 kDobaZpravy = 5000;
        if (!m_zpravaStavu.isEmpty() && m_zpravaStavuOd.elapsed() >= kDobaZpravy)
            m_zpravaStavu.clear();
        if (!m_zpravaStavu.isEmpty())
            Label3->setText(m_zpravaStavu);
        else if (text.isEmpty() && m_nazevRadu.isEmpty() && FileListBox1->count() == 0)
            Label3->setText(QStringLiteral("Žádný jízdní řád"));
        else
            Label3->setText(text);
        Label3->adjustSize();
    });
    connect(&m_odpocet, &Odpocet::napovedaIkony, this, [this](const QString &text) { nastavitNapovedu(text); });
    connect(&m_odpocet, &Odpocet::casovePole, this, [this](int pole, int hodnota) {
        SpinEdit *pole_[] = {AdvSpinEdit1, AdvSpinEdit2, AdvSpinEdit3, AdvSpinEdit4};
        if (pole < 1 || pole > 4)
            return;
        SpinEdit *p = pole_[pole - 1];
        if (hodnota >= 0) {
            p->setValue(hodnota);
            p->setToolTip(QString());
            return;
        }
        // A time the row's text does not give: the field is left empty, the text in its hint,
        // and "Změnit spoj" keeps that time as it is while both fields of it stay empty.
        const TSpoj &s = m_rad.spoje[m_rad.vybrany_radek];
        p->pole()->clear();
        p->setToolTip(QStringLiteral("V tabulce je „%1“, čas nelze přečíst. Prázdná pole ho nechají, jak je.")
                          .arg(pole <= 2 ? s.odjezd : s.prijezd));
    });
    connect(&m_odpocet, &Odpocet::poznamkovePole, this, [this](const QString &text) { Edit3->setText(text); });
    connect(&m_odpocet, &Odpocet::poleZnacek, this, [this](const QString &text) { Edit4->setText(text); });
    // The field is narrow for dates: its hint says the whole text in words, or what is wrong.
    connect(Edit4, &QLineEdit::textChanged, this, [this](const QString &text) {
        QString chyba;
        const std::optional<DnyProvozu> dny = DnyProvozu::zTextu(text, &chyba);
        Edit4->setToolTip(text.trimmed().isEmpty() ? QString()
                          : !dny                   ? chyba
                          : dny->denne()           ? QStringLiteral("Jede denně")
                                                   : dny->popis());
    });
    connect(&m_odpocet, &Odpocet::novyDen, m_model, &JizdniRadModel::nastavitDnes);
    connect(&m_odpocet, &Odpocet::naPristiVlakZmenen, this, [this](bool zaskrtnuto) {
        const QSignalBlocker blok(CheckBox1);
        CheckBox1->setChecked(zaskrtnuto);
    });
    connect(&m_odpocet, &Odpocet::spustit_upozorneni, this, [this](const QDateTime &odjezd) {
        if (m_budik)
            m_budik->spustit_upozorneni(CheckBox2->isChecked(), CheckBox3->isChecked(), odjezd, barva());
    });

    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
    connect(Otevrit1, &QAction::triggered, this, [this] { Otevrit1Click(); });
    connect(Importovat1, &QAction::triggered, this, [this] {
        Otevrit1Click();
        importovat();
    });
    connect(Ukoncit1, &QAction::triggered, this, [this] { Ukoncit1Click(); });
    // While the save-as dialog is open, an import would replace the timetable being named;
    // "Ukončit" asks about it as always, the dialog kept open behind the question.
    connect(PopupMenu1, &QMenu::aboutToShow, this,
            [this] { Importovat1->setEnabled(!m_form2 || !m_form2->isVisible()); });
    if (Spoustet1) {
        // The entry may come and go from outside (the desktop's settings, another copy of the
        // program): the tick says whether it starts this copy whenever a menu opens and after
        // each switch.
        for (QMenu *menu : {PopupMenu1, PopupMenu2})
            connect(menu, &QMenu::aboutToShow, this, [this] {
                Spoustet1->setChecked(SpousteniPoPrihlaseni::zapnuto(QCoreApplication::applicationFilePath()));
            });
        connect(Spoustet1, &QAction::triggered, this, [this](bool zapnout) {
            chranit([zapnout] {
                if (zapnout)
                    SpousteniPoPrihlaseni::zapnout(QCoreApplication::applicationFilePath());
                else
                    SpousteniPoPrihlaseni::vypnout();
            });
            Spoustet1->setChecked(SpousteniPoPrihlaseni::zapnuto(QCoreApplication::applicationFilePath()));
        });
    }
    if (auto *aplikace = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(aplikace, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager &relace) { ukonceniRelace(relace); });
        // The program ended without its window closing: the session ended (Windows ends the
        // process right after this signal) or a signal asked it to end. Nothing else writes
        // the settings then.
        connect(aplikace, &QCoreApplication::aboutToQuit, this, [this] {
            if (!m_zavreno)
                FormClose();
        });
    }
}

void TForm1::dokoncitStart()
{
    if (TrayIcon1)
        return;
    Stopa::bod("window painted");
    TrayIcon1 = new QSystemTrayIcon(ikona(QStringLiteral(":/tray.png")), this);
    TrayIcon1->setObjectName(QStringLiteral("TrayIcon1"));
    TrayIcon1->setToolTip(m_napoveda);
    TrayIcon1->setContextMenu(PopupMenu1);
    connect(new DvojklikIkony(TrayIcon1), &DvojklikIkony::dvojklik, this, [this] { TrayIcon1DblClick(); });
    // A tray that speaks D-Bus (KDE Plasma, the AppIndicator of Ubuntu's GNOME) reports a left
    // click or a double click as one activation, a single "Trigger": it restores the window too.
    connect(TrayIcon1, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason duvod) {
        if (duvod == QSystemTrayIcon::Trigger)
            TrayIcon1DblClick();
    });
    TrayIcon1->show();
    Stopa::bod("tray icon made");
    m_oznameni->nastavitIkonu(TrayIcon1);
    if (m_budik) {
        m_budik->nastavitIkonu(TrayIcon1);
        m_budik->pripravitZvuk();
    }
    obnovitCestuUpozorneni();
    emit vykresleno();
}

void TForm1::pripojitOkna(TForm2 *form2, TForm3 *form3)
{
    m_form2 = form2;
    m_form3 = form3;
    delete m_budik;
    m_budik = form3 ? new Budik(this, form3, TrayIcon1, m_umisteni.slozkyZvuku, this) : nullptr;
    // The time left that an alert tells is read from the countdown's own clock.
    if (m_budik) {
        m_budik->nastavitOznameni(m_oznameni);
        m_budik->nastavitHodiny([this] { return m_odpocet.okamzik(); });
    }
}

QWidget *TForm1::vlastnikDialogu() const
{
    if (m_form2 && m_form2->isVisible())
        return m_form2;
    return const_cast<TForm1 *>(this);
}

// ---------------------------------------------------------------------------------------
// Modes

void TForm1::Editovat()
{
    m_odpocet.editace = true;
    Button1->show();
    Button2->show();
    Button3->show();
    Button4->setText(QStringLiteral("&Uložit"));
    Button5->setText(QStringLiteral("Uložit &jako"));
    Button6->setText(QStringLiteral("&Storno"));
    Button7->hide();
    rozlozitHorniRadu(true);
    for (QWidget *w :
         {static_cast<QWidget *>(AdvSpinEdit1), static_cast<QWidget *>(Popisek1), static_cast<QWidget *>(AdvSpinEdit2),
          static_cast<QWidget *>(Popisek2), static_cast<QWidget *>(AdvSpinEdit3), static_cast<QWidget *>(Popisek3),
          static_cast<QWidget *>(AdvSpinEdit4), static_cast<QWidget *>(Popisek4)})
        w->show();
    AdvSpinEdit5->hide();
    Label3->hide();
    Label4->hide();
    CheckBox1->hide();
    CheckBox2->hide();
    CheckBox3->hide();
    Label5->show();
    Edit3->show();
    Label6->show();
    Edit4->show();
    FileListBox1->setEnabled(false);
    obnovitPoznamkuRadku(); // the edit line's fields show them
}

void TForm1::Konec_editace()
{
    m_odpocet.editace = false;
    Button1->hide();
    Button2->hide();
    Button3->hide();
    Button4->setText(QStringLiteral("&Nový"));
    Button5->setText(QStringLiteral("&Smazat"));
    Button6->setText(QStringLiteral("Z&měnit"));
    Button7->show();
    rozlozitHorniRadu(false);
    Button4->setEnabled(true);
    for (QWidget *w :
         {static_cast<QWidget *>(AdvSpinEdit1), static_cast<QWidget *>(Popisek1), static_cast<QWidget *>(AdvSpinEdit2),
          static_cast<QWidget *>(Popisek2), static_cast<QWidget *>(AdvSpinEdit3), static_cast<QWidget *>(Popisek3),
          static_cast<QWidget *>(AdvSpinEdit4), static_cast<QWidget *>(Popisek4)})
        w->hide();
    AdvSpinEdit5->show();
    if (m_odpocet.byl_pristi)
        m_odpocet.nastavNaPristiVlak(true);
    m_odpocet.byl_pristi = false;
    CheckBox1->show();
    CheckBox2->show();
    CheckBox3->show();
    Label5->hide();
    Edit3->hide();
    Label6->hide();
    Edit4->hide();
    FileListBox1->setEnabled(true);
    if (m_rad.ma_spoje())
        m_odpocet.Obnovit_upozorneni();
    Label3->show();
    Label4->show();
    obnovitPoznamkuRadku();
}

// The departure and the arrival share the width of two columns with the narrow column of
// the days a connection runs on, when the timetable has one: no horizontal scroll bar.
void TForm1::nastavitSirkuSloupcu(int sirka)
{
    m_sirkaSloupce = sirka;
    // The default size goes first: setting it resizes every column.
    AdvStringGrid1->horizontalHeader()->setDefaultSectionSize(sirka);
    const int sloupcu = m_model->columnCount();
    if (sloupcu < 3)
        return;
    const int znacky = Pismo::px(kSirkaZnacek);
    AdvStringGrid1->setColumnWidth(0, sirka - znacky / 2);
    AdvStringGrid1->setColumnWidth(1, sirka - znacky / 2);
    AdvStringGrid1->setColumnWidth(2, znacky);
}

void TForm1::Zmensit()
{
    nastavitSirkuSloupcu(Pismo::px(kUzkaSirka));
    Edit1->resize(Pismo::px(kUzkaSirka), Edit1->height());
    Edit2->setGeometry(Pismo::px(127), Edit2->y(), Pismo::px(kUzkaSirka), Edit2->height());
    Label2->move(Pismo::px(127), Label2->y());
}

void TForm1::Zvetsit()
{
    nastavitSirkuSloupcu(Pismo::px(kSirka));
    Edit1->resize(Pismo::px(kSirka), Edit1->height());
    Edit2->setGeometry(Pismo::px(136), Edit2->y(), Pismo::px(kSirka), Edit2->height());
    Label2->move(Pismo::px(136), Label2->y());
}
