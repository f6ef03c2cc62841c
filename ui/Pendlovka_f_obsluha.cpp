// The main window's table and its selection, and the handlers of its buttons, fields and
// check box.
#include "Pendlovka_f.h"

#include "Dialogy.h"
#include "JizdniRadModel.h"
#include "SloupecZnacek.h"
#include "SpinEdit.h"
#include "Upozorneni.h"
#include "VetaPredstihu.h"

#include <QCheckBox>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QToolTip>
#include <utility>

void TForm1::obnovitRadekVidu()
{
    const QScopedValueRollback vyber(m_vyberProgramem, true);
    const QModelIndex index = m_model->index(m_rad.vybrany_radek, 0);
    AdvStringGrid1->selectionModel()->setCurrentIndex(index,
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TForm1::vyberModeluZmenen(int radek)
{
    chranit([this, radek] {
        if (!m_zVidu) {
            obnovitRadekVidu();
            AdvStringGrid1->scrollTo(m_model->index(radek, 0));
        }
        AdvStringGrid1Click();
    });
}

void TForm1::vyberViduZmenen(int radek)
{
    chranit([this, radek] {
        // The model's notification of the move runs AdvStringGrid1Click and finds the view
        // already there; a row the model had selected already raises no notification.
        if (m_rad.vybrany_radek == radek) {
            AdvStringGrid1Click();
            return;
        }
        const QScopedValueRollback zVidu(m_zVidu, true);
        m_radekPredVyberem = m_rad.vybrany_radek;
        m_rad.nastavVybrany(radek);
    });
}

bool TForm1::lzeVybrat(int radek) const
{
    // A timetable without trains has its one empty row, which is no pick of a train.
    return m_odpocet.editace || !m_rad.ma_spoje() || TJizdniRad::precist_cas(m_rad.spoje.value(radek).odjezd);
}

bool TForm1::odmitnoutNecitelny()
{
    if (lzeVybrat(m_rad.vybrany_radek))
        return false;
    m_zpravaStavu = QStringLiteral("Tento spoj nelze odpočítávat: čas nelze přečíst");
    m_zpravaStavuOd.start();
    Label3->setText(m_zpravaStavu);
    Label3->adjustSize();
    // The row that was the target is selected again, which picks nothing.
    const QScopedValueRollback klavesa(m_odpocet.drzi_klavesu, false);
    m_rad.nastavVybrany(m_radekPredVyberem);
    return true;
}

void TForm1::AdvStringGrid1ClickCell(int, int)
{
    chranit([this] {
        if (m_rad.ma_spoje() && !odmitnoutNecitelny()) {
            m_zpravaStavu.clear();
            m_odpocet.vyber_vlaku();
        }
    });
}

void TForm1::AdvStringGrid1Click()
{
    chranit([this] {
        if (m_odpocet.drzi_klavesu && m_rad.ma_spoje() && !odmitnoutNecitelny())
            m_odpocet.vyber_vlaku();
    });
}

void TForm1::AdvStringGrid1KeyDown()
{
    m_odpocet.drzi_klavesu = true;
}

void TForm1::AdvStringGrid1KeyUp()
{
    m_odpocet.drzi_klavesu = false;
}

QString TForm1::AdvStringGrid1GridHint(int radek) const
{
    return m_model->napovedaRadku(radek);
}

bool TForm1::mysVTabulce(QEvent *event)
{
    // The selected row is always the picked train: only the left button moves the selection,
    // onto the row where it goes down, and picks that row when it comes up. Other buttons, a
    // press below the rows and a drag change nothing.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *mys = static_cast<QMouseEvent *>(event);
        m_levyStisk = mys->button() == Qt::LeftButton && AdvStringGrid1->indexAt(mys->position().toPoint()).isValid();
        return !m_levyStisk;
    }
    case QEvent::MouseMove:
        return static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton;
    case QEvent::MouseButtonRelease: {
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return true;
        if (std::exchange(m_levyStisk, false)) {
            const QModelIndex index = AdvStringGrid1->currentIndex();
            if (index.isValid())
                AdvStringGrid1ClickCell(index.row(), index.column());
        }
        return false;
    }
    default:
        return false;
    }
}

bool TForm1::eventFilter(QObject *objekt, QEvent *event)
{
    if (auto *tlacitko = qobject_cast<QPushButton *>(objekt); tlacitko && event->type() == QEvent::KeyPress) {
        const auto *klavesa = static_cast<QKeyEvent *>(event);
        if ((klavesa->key() == Qt::Key_Return || klavesa->key() == Qt::Key_Enter) &&
            (klavesa->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (!klavesa->isAutoRepeat())
                tlacitko->click();
            return true;
        }
    }
    if (objekt == AdvStringGrid1) {
        if (event->type() == QEvent::KeyPress)
            AdvStringGrid1KeyDown();
        // A key that moves the focus away (Tab) is released elsewhere: without this the table
        // would take every later selection made by the program for a pick.
        else if (event->type() == QEvent::KeyRelease || event->type() == QEvent::FocusOut)
            AdvStringGrid1KeyUp();
    } else if (objekt == m_plochaTabulky) {
        if (mysVTabulce(event))
            return true;
        if (event->type() == QEvent::ToolTip) {
            auto *pomoc = static_cast<QHelpEvent *>(event);
            const QModelIndex index = AdvStringGrid1->indexAt(pomoc->pos());
            const QString text = index.isValid() ? AdvStringGrid1GridHint(index.row()) : QString();
            if (text.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(pomoc->globalPos(), text, AdvStringGrid1->viewport());
            return true;
        }
    } else if (objekt == m_plochaSeznamu) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_mysNaSeznamu = true;
            m_presunMysi = false;
            m_nactenoMysi = false;
        } else if (event->type() == QEvent::MouseButtonRelease && m_mysNaSeznamu) {
            m_mysNaSeznamu = false;
            m_nactenoMysi = m_presunMysi;
            m_presunMysi = false;
            // The selected entry is always the one on screen: one that the press or a drag
            // selected loads now, whichever button it was and wherever the button is let go.
            if (m_nactenoMysi)
                vybratZeSeznamu();
        }
    } else if (objekt == FileListBox1) {
        if (event->type() == QEvent::KeyPress)
            m_mysNaSeznamu = false;
    }
    return QWidget::eventFilter(objekt, event);
}

// ---------------------------------------------------------------------------------------
// Handlers of the controls

std::optional<std::array<int, 4>> TForm1::casyRadkuUprav(bool prazdneNechat)
{
    SpinEdit *const pole[] = {AdvSpinEdit1, AdvSpinEdit2, AdvSpinEdit3, AdvSpinEdit4};
    const QString nazvy[] = {QStringLiteral("Hodiny odjezdu"), QStringLiteral("Minuty odjezdu"),
                             QStringLiteral("Hodiny příjezdu"), QStringLiteral("Minuty příjezdu")};
    std::array<int, 4> casy{};
    for (int i = 0; i < 4; ++i) {
        const std::optional<int> hodnota = pole[i]->platnaHodnota();
        if (!hodnota) {
            Dialogy::informace(vlastnikDialogu(), QStringLiteral("%1 musí být od %2 do %3.")
                                                      .arg(nazvy[i])
                                                      .arg(pole[i]->minimum())
                                                      .arg(pole[i]->maximum()));
            pole[i]->setFocus();
            return std::nullopt;
        }
        casy[i] = *hodnota;
    }
    for (int i : {0, 2}) {
        if (prazdneNechat && pole[i]->prazdne() && pole[i + 1]->prazdne())
            casy[i] = casy[i + 1] = -1;
    }
    return casy;
}

void TForm1::Button1Click()
{
    chranit([this] {
        if (const auto c = casyRadkuUprav(false))
            m_rad.pridat_spoj((*c)[0], (*c)[1], (*c)[2], (*c)[3], Edit4->text(), Edit3->text());
    });
}

void TForm1::Button2Click()
{
    chranit([this] {
        m_rad.odebrat_spoj();
        // The note and the days on the edit line are the row now selected: the removed row's
        // would go to the next connection added, or to this row at the save.
        Edit3->setText(m_rad.poznamka(m_rad.vybrany_radek));
        Edit4->setText(znackySpoje(m_rad.spoje[m_rad.vybrany_radek]));
    });
}

void TForm1::Button3Click()
{
    chranit([this] {
        if (const auto c = casyRadkuUprav(true))
            m_rad.zmenit_spoj((*c)[0], (*c)[1], (*c)[2], (*c)[3], Edit4->text(), Edit3->text());
    });
}

void TForm1::Button4Click()
{
    chranit([this] {
        if (m_odpocet.editace)
            ulozit();
        else
            novy();
    });
}

void TForm1::Button5Click()
{
    chranit([this] {
        if (!m_odpocet.editace)
            smazat();
        else if (pouzitRadekUprav())
            otevritUlozitJako();
    });
}

void TForm1::Button6Click()
{
    chranit([this] {
        if (m_odpocet.editace) {
            storno();
        } else {
            Editovat();
            AdvSpinEdit1->setFocus();
        }
    });
}

void TForm1::Button7Click()
{
    const quint32 nyni = barva();
    const QColor puvodni(int(nyni & 0xFF), int((nyni >> 8) & 0xFF), int((nyni >> 16) & 0xFF));
    if (const auto vybrana = Dialogy::vybratBarvu(this, puvodni))
        m_barva = qint64(vybrana->red()) + 256 * qint64(vybrana->green()) + 65536 * qint64(vybrana->blue());
}

// The route is written into the file with the connections, so an edit of it is a change to
// save, as long as it differs from what is stored; the program's own filling of the fields (a
// load, "Nový") gives them what the timetable already holds and changes nothing.
void TForm1::Edit1Change()
{
    chranit([this] {
        m_rad.nastavit_odkud(Edit1->text());
        prepocitatZmeneno();
        Editovat();
    });
}

void TForm1::Edit2Change()
{
    chranit([this] {
        m_rad.nastavit_kam(Edit2->text());
        prepocitatZmeneno();
        Editovat();
    });
}

void TForm1::AdvSpinEdit1KeyPress()
{
    AdvSpinEdit2->setFocus();
}

void TForm1::AdvSpinEdit2KeyPress()
{
    AdvSpinEdit3->setFocus();
}

void TForm1::AdvSpinEdit3KeyPress()
{
    AdvSpinEdit4->setFocus();
}

void TForm1::AdvSpinEdit4KeyPress()
{
    AdvSpinEdit1->setFocus();
}

void TForm1::AdvSpinEdit5Change()
{
    const int n = AdvSpinEdit5->value();
    Label4->setText(textPredstihu(n));
    Label4->setAccessibleName(Label4->text().simplified());
    // A field emptied to be typed again keeps the alert where it was until a number comes.
    if (!AdvSpinEdit5->prazdne())
        m_odpocet.predstih = n;
}

void TForm1::CheckBox1Click()
{
    chranit([this] { m_odpocet.nastavNaPristiVlak(CheckBox1->isChecked()); });
}
