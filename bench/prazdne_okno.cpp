// The floor for the program's start-up: an empty Qt Widgets window of the program's size,
// built with the same toolchain and flags. bench/okno.sh starts it side by side with the
// program and prints the ratio of the two.
//
// Given a text, the same window shows it in one label: what any window pays for showing text
// at all (fontconfig's configuration, Qt's font database, one face loaded and the line
// shaped), before anything of the program's own. okno.sh starts that one too.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication aplikace(argc, argv);
    QWidget okno;
    okno.setWindowTitle(QStringLiteral("Prázdné okno"));
    okno.setFixedSize(270, 505);
    std::unique_ptr<QLabel> popisek;
    if (argc > 1) {
        popisek = std::make_unique<QLabel>(QString::fromLocal8Bit(argv[1]), &okno);
        popisek->move(8, 37);
    }
    okno.show();
    return QApplication::exec();
}
