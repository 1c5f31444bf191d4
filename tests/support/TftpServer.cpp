/*
 * Runs in.tftpd as a child process and makes the bytes it serves. start() opens up the root
 * folder, picks a port, launches the server and sends it read requests until one is answered, so
 * an empty return means that it is listening. offer() then puts files into the served folder, and
 * the destructor ends the process.
 */
#include "tests/support/TftpServer.h"

#include "tests/support/DiskHelpers.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUdpSocket>

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

namespace {

const char* const SERVER = "/usr/sbin/in.tftpd";

// A read request for a file the server does not hold: any answer shows that it is listening.
bool answers(quint16 port)
{
    QUdpSocket socket;
    if (!socket.bind(QHostAddress::LocalHost, 0))
        return false;
    // The length is passed because the request holds zero bytes, the first at its start.
    QByteArray request("\0\1no-such-file\0octet\0", 22);
    socket.writeDatagram(request, QHostAddress::LocalHost, port);
    return socket.waitForReadyRead(200);
}

} // namespace

// Port 0 lets the system choose. The socket closes on return, so the port is not reserved for the
// caller.
quint16 freeLoopbackPort()
{
    QUdpSocket socket;
    socket.bind(QHostAddress::LocalHost, 0);
    return socket.localPort();
}

QByteArray binary(int size)
{
    QByteArray bytes(size, '\0');
    // 512 * 7 is a multiple of 256, so without i / 251 all 512-byte blocks would be alike and a
    // swapped one would go unseen; with it, byte 512 is 2 where byte 0 starts as 0.
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xFF);
    if (size >= 4)
        bytes.replace(0, 4, QByteArray("\r\n\0\n", 4));
    // Consecutive bytes differ by 7 or 8, so nothing before it starts a report line of its own.
    if (size >= SMALLEST_REPORT.size())
        bytes.replace(size - SMALLEST_REPORT.size(), SMALLEST_REPORT.size(), SMALLEST_REPORT);
    return bytes;
}

TftpServer::TftpServer() = default;

TftpServer::~TftpServer()
{
    // processId() is 0 when nothing runs, and kill() with 0 would signal the test's own process
    // group.
    if (m_process.processId() > 0) {
        ::kill(pid_t(m_process.processId()), SIGTERM);
        // The server should be gone before m_root, destroyed after m_process, removes its folder.
        m_process.waitForFinished(5000);
    }
}

QString TftpServer::start()
{
    if (!QFileInfo::exists(SERVER))
        return QString(SERVER) + " is missing (package tftpd-hpa)";
    // The server serves world-readable files only, from a folder it can enter after dropping to us.
    QFile::setPermissions(m_root.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                             QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                             QFileDevice::ExeGroup);
    const passwd* user = ::getpwuid(::geteuid());
    if (!user)
        return "no user name for this user";
    m_port = freeLoopbackPort();
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.start(SERVER, {"--foreground", "--address", QString("127.0.0.1:%1").arg(m_port), "--user",
                             QString::fromLocal8Bit(user->pw_name), "--secure", m_root.path()});
    if (!m_process.waitForStarted(5000))
        return "in.tftpd did not start: " + m_process.errorString();
    for (QDeadlineTimer deadline(5000); !deadline.hasExpired();) {
        if (m_process.state() != QProcess::Running)
            return "in.tftpd ended at once";
        if (answers(m_port))
            return {};
    }
    return "in.tftpd does not answer";
}

void TftpServer::offer(const QByteArray& content, const QString& name) const
{
    // The permissions are set after writing, so that the file is world-readable whatever the
    // umask.
    QFile file(m_root.filePath(name));
    kv::test::writeWhole(file.fileName(), content);
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
}
