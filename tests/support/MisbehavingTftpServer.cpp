/*
 * Plays the server side of a TFTP read over one loopback UDP socket, for a single client. The
 * constructor binds the socket and learns its port before starting the thread, which then alone
 * receives packets, keeps the client's address and sends blocks. Each matching acknowledgement
 * releases the next block, unless the chosen behaviour breaks the exchange off. Other threads see
 * the progress only through atomic counters and flags.
 */
#include "tests/support/MisbehavingTftpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {

constexpr int BLOCK_SIZE = 512;
constexpr int READ_REQUEST = 1;
constexpr int DATA = 3;
constexpr int ACKNOWLEDGEMENT = 4;

int opcodeOf(const unsigned char* packet)
{
    return packet[0] << 8 | packet[1];
}

} // namespace

MisbehavingTftpServer::MisbehavingTftpServer(QByteArray content, Behaviour behaviour,
                                             std::chrono::milliseconds pause)
    : m_content(std::move(content)), m_behaviour(behaviour), m_pause(pause)
{
    static_assert(sizeof m_client >= sizeof(sockaddr_in));
    m_socket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 in the zeroed address lets the kernel pick a free port, which getsockname then reads
    // back.
    socklen_t length = sizeof address;
    if (m_socket < 0 || bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

MisbehavingTftpServer::~MisbehavingTftpServer()
{
    // The thread must have ended before the socket is closed, since it still polls and sends on
    // that descriptor.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_socket >= 0)
        close(m_socket);
}

void MisbehavingTftpServer::sendBlock(int block, const QByteArray& data)
{
    QByteArray packet(4, '\0');
    // Numbers go high byte first, so block 258 is sent as 1, 2; byte 0 stays zero.
    packet[1] = char(DATA);
    packet[2] = char(block >> 8);
    packet[3] = char(block & 0xFF);
    packet += data;
    ++m_blocksSent;
    sendto(m_socket, packet.constData(), std::size_t(packet.size()), 0, reinterpret_cast<sockaddr*>(m_client),
           sizeof(sockaddr_in));
}

void MisbehavingTftpServer::serve()
{
    const auto blockData = [this](int block) { return m_content.mid((block - 1) * BLOCK_SIZE, BLOCK_SIZE); };
    // For example, 1000 bytes give 2 blocks, the second of 488 bytes; 1024 give 3, the third
    // empty.
    const int lastBlock = int(m_content.size() / BLOCK_SIZE) + 1; // the last one is short, maybe empty
    int sent = 0;                                                 // the last block sent
    bool finished = false;
    while (!m_stop) {
        pollfd ready{m_socket, POLLIN, 0};
        if (poll(&ready, 1, 20) <= 0)
            continue;
        unsigned char packet[1024];
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t got =
            recvfrom(m_socket, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (got < 4)
            continue;
        if (opcodeOf(packet) == READ_REQUEST && !m_requested) {
            std::memcpy(m_client, &from, sizeof from);
            m_requested = true;
            if (m_behaviour != Behaviour::Silent)
                sendBlock(sent = 1, blockData(1));
            continue;
        }
        if (opcodeOf(packet) != ACKNOWLEDGEMENT || finished || (packet[2] << 8 | packet[3]) != sent)
            continue; // a repeated acknowledgement, or anything after the end
        ++m_blocksAcknowledged;
        // Tested before the duplicate below, so ShortDuplicate needs content of at least 1024
        // bytes to show.
        if (m_behaviour == Behaviour::StallAfterFirst || sent == lastBlock) {
            finished = true;
            continue;
        }
        if (m_behaviour == Behaviour::ShortDuplicate && sent == 2) {
            sendBlock(2, blockData(2).left(100));
            finished = true;
            continue;
        }
        // Waits in 10 ms slices so that a long pause does not hold up the destructor's join.
        if (m_behaviour == Behaviour::Paced)
            for (auto waited = std::chrono::milliseconds(0); waited < m_pause && !m_stop;
                 waited += std::chrono::milliseconds(10))
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ++sent;
        sendBlock(sent, blockData(sent));
    }
}
