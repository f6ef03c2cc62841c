// The save-as dialog.
#include "Ulozit_jako_f.h"

#include "Pendlovka_f.h"
#include "Pismo.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

// A dialog border with a close button only: no minimise or maximise button.
TForm2::TForm2(TForm1 *hlavniOkno, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_hlavni(hlavniOkno)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Uložit jako"));
    setFont(Pismo::tahoma(11));
    setFixedSize(Pismo::px(270), Pismo::px(88));

    Label1 = new QLabel(QStringLiteral("Název:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(Pismo::px(QPoint(8, 13)));
    Label1->adjustSize();
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(Pismo::px(QRect(8, 32, 254, 21)));
    Edit1->setAccessibleName(QStringLiteral("Název"));
    Button1 = new QPushButton(QStringLiteral("Uložit"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(Pismo::px(QRect(8, 59, 254, 25)));
    // Enter saves, from the name field too (see keyPressEvent).
    Button1->setAutoDefault(false);
    Button1->setDefault(true);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous showing is the window system restoring the minimised dialog: the name
    // being typed stays, only an opening proposes the route.
    if (event->spontaneous())
        return;
    if (!m_vycentrovano) {
        m_vycentrovano = true;
        if (QScreen *obrazovka = screen())
            move(obrazovka->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    // Kept above the main window, as a dialog of it, although it has no parent widget (a child
    // of the disabled main window would be disabled with it).
    if (windowHandle() && m_hlavni && m_hlavni->windowHandle())
        windowHandle()->setTransientParent(m_hlavni->windowHandle());
    FormShow();
}

void TForm2::FormShow()
{
    Edit1->setText(m_hlavni->Edit1->text() + QStringLiteral(" - ") + m_hlavni->Edit2->text());
    Edit1->setFocus();
}

void TForm2::Button1Click()
{
    if (m_hlavni->ulozitJako(Edit1->text()))
        close();
}

void TForm2::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}

void TForm2::FormClose()
{
    m_hlavni->setEnabled(true);
    m_hlavni->ulozitJakoZavreno();
}

// A window that is no dialog has neither the default button's Enter nor Escape of its own.
void TForm2::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->modifiers() & ~Qt::KeypadModifier)
            break;
        Button1->click();
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}
