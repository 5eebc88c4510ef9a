#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// Failures travel as exceptions carrying a user-readable message. They never
// cross Qt's event loop: TForm catches them where a handler is invoked and
// hands them to TApplication::HandleException.
class Exception : public std::exception
{
public:
    explicit Exception(QString message);

    const QString &Message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A text that is not a number of the requested kind.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};
