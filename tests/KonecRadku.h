// A settings file the program makes anew ends its lines as the system's text files do: the
// expected text of such a file, written with "\n".
#pragma once

#include <QByteArray>
#include <QString>

inline QByteArray novySoubor(QByteArray text)
{
#ifdef Q_OS_WIN
    text.replace("\n", "\r\n");
#endif
    return text;
}

inline QString novySoubor(const QString &text)
{
    return QString::fromUtf8(novySoubor(text.toUtf8()));
}
