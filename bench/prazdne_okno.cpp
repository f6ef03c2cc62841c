// The floor for the program's start-up: an empty Qt Widgets window of the program's size,
// built with the same toolchain and flags. bench/okno.sh starts it side by side with the
// program and prints the ratio of the two.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication aplikace(argc, argv);
    QWidget okno;
    okno.setWindowTitle(QStringLiteral("Prázdné okno"));
    okno.setFixedSize(270, 505);
    okno.show();
    return QApplication::exec();
}
