#pragma once
// A real TFTP server (Debian's in.tftpd) on 127.0.0.1 at a free port, serving its own root folder.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class TftpServer
{
public:
    TftpServer();
    ~TftpServer(); // stops the server by its process id

    // Starts the server; the empty text, or why it could not start.
    QString start();
    quint16 port() const { return m_port; }
    QString root() const { return m_root.path(); }
    // Puts the file the tester offers ("temp") into the root folder.
    void offer(const QByteArray& content, const QString& name = "temp") const;

private:
    QTemporaryDir m_root;
    QProcess m_process;
    quint16 m_port = 0;
};

// A loopback port that nothing listens on at the moment.
quint16 freeLoopbackPort();

// The smallest report the reader takes whole: a begin line and an end line.
inline const QByteArray SMALLEST_REPORT("---Report begin---\r\n---Report end  ---\r\n\r\n");

// `size` bytes that a text-mode transfer would change (CR, LF, zero and all other byte values),
// ending in SMALLEST_REPORT when there is room for it, so that a fetch keeps them.
QByteArray binary(int size);
