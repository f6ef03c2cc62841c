// The main window's table and its selection, and the handlers of its buttons, fields and
// check box.
#include "Pendlovka_f.h"

#include "Dialogy.h"
#include "JizdniRadModel.h"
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
        m_rad.nastavVybrany(radek);
    });
}

void TForm1::AdvStringGrid1ClickCell(int, int)
{
    chranit([this] {
        if (m_rad.ma_spoje())
            m_odpocet.vyber_vlaku();
    });
}

void TForm1::AdvStringGrid1Click()
{
    chranit([this] {
        if (m_odpocet.drzi_klavesu && m_rad.ma_spoje())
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

void TForm1::Button1Click()
{
    chranit([this] {
        m_rad.pridat_spoj(AdvSpinEdit1->hodnotaVRozsahu(), AdvSpinEdit2->hodnotaVRozsahu(),
                          AdvSpinEdit3->hodnotaVRozsahu(), AdvSpinEdit4->hodnotaVRozsahu(), Edit4->text());
    });
}

void TForm1::Button2Click()
{
    chranit([this] {
        m_rad.odebrat_spoj();
        // Nothing is selected to show: the field keeps no marks of a removed row, which the
        // next connection added would otherwise take.
        if (!m_rad.ma_spoje())
            Edit4->clear();
    });
}

void TForm1::Button3Click()
{
    chranit([this] {
        m_rad.zmenit_spoj(AdvSpinEdit1->hodnotaVRozsahu(), AdvSpinEdit2->hodnotaVRozsahu(),
                          AdvSpinEdit3->hodnotaVRozsahu(), AdvSpinEdit4->hodnotaVRozsahu(), Edit4->text());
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
        if (m_odpocet.editace)
            otevritUlozitJako();
        else
            smazat();
    });
}

void TForm1::Button6Click()
{
    chranit([this] {
        if (m_odpocet.editace) {
            Konec_editace();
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

// The route and the notes are written into the file with the connections, so an edit of them
// is a change to save; the program's own filling of the fields (a load, "Nový", the choice of
// a train) gives them what the timetable already holds and changes nothing.
void TForm1::Edit1Change()
{
    chranit([this] {
        const QString predtim = m_rad.odkud;
        m_rad.nastavit_odkud(Edit1->text());
        zmeneno = zmeneno || m_rad.odkud != predtim;
        Editovat();
    });
}

void TForm1::Edit2Change()
{
    chranit([this] {
        const QString predtim = m_rad.kam;
        m_rad.nastavit_kam(Edit2->text());
        zmeneno = zmeneno || m_rad.kam != predtim;
        Editovat();
    });
}

void TForm1::Edit3Change()
{
    chranit([this] {
        const QString predtim = m_rad.poznamka(m_rad.vybrany_radek);
        m_rad.nastavit_poznamku(Edit3->text());
        zmeneno = zmeneno || m_rad.poznamka(m_rad.vybrany_radek) != predtim;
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
    m_odpocet.predstih = n;
}

void TForm1::CheckBox1Click()
{
    chranit([this] { m_odpocet.nastavNaPristiVlak(CheckBox1->isChecked()); });
}
