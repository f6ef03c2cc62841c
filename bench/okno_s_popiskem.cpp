// The empty window of prazdne_okno with one line of text in it: what a Qt Widgets window
// pays for showing any text at all (fontconfig's configuration, Qt's font database, one face
// loaded and the line shaped), before anything of the program's own. bench/okno.sh starts it
// beside the other two.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication aplikace(argc, argv);
    QWidget okno;
    okno.setWindowTitle(QStringLiteral("Prázdné okno"));
    okno.setFixedSize(270, 505);
    QLabel popisek(QStringLiteral("Příští vlak jede za 0h 10m 0s"), &okno);
    popisek.move(8, 37);
    okno.show();
    return QApplication::exec();
}
