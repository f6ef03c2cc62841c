// The save-as dialog: asks for the name under which the timetable being edited is stored.
// It is shown without a modal loop while the main window is disabled, so the countdown and
// the alerts go on while it is open.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class TForm1;

class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(TForm1 *hlavniOkno, QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *Button1 = nullptr;

    void FormShow();
    void Button1Click();
    void FormClose();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TForm1 *m_hlavni;
    bool m_vycentrovano = false;
};
