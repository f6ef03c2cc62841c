// The error an operation raises when it cannot go on: it carries the message the user
// sees in the program's error box. Operations stop where they raise it; what they did
// before that stays done.
#pragma once

#include <QString>
#include <exception>

class Chyba : public std::exception {
public:
    explicit Chyba(QString zprava) : m_zprava(std::move(zprava)), m_utf8(m_zprava.toUtf8()) {}

    const QString &zprava() const noexcept { return m_zprava; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_zprava;
    QByteArray m_utf8;
};
