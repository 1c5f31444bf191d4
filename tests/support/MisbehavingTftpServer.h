#pragma once
// A TFTP peer on 127.0.0.1 that misbehaves on purpose, for the fetch's failure paths: it answers a
// read request with its content in 512-byte blocks, as a server does, but may stall, pace its
// blocks or send a short copy of a block again. It runs on a thread of its own until it goes.

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <thread>

class MisbehavingTftpServer
{
public:
    enum class Behaviour
    {
        Normal,          // each block after the last one's acknowledgement, the last one short
        StallAfterFirst, // the first block, then silence
        Paced,           // each block a pause after the last one's acknowledgement
        ShortDuplicate,  // once the second block is acknowledged, a short copy of it again
        Silent,          // takes the read request and never answers
    };

    // Listens at a free port of 127.0.0.1; `pause` is the pace of Paced.
    MisbehavingTftpServer(QByteArray content, Behaviour behaviour,
                          std::chrono::milliseconds pause = std::chrono::milliseconds(0));
    ~MisbehavingTftpServer(); // stops the thread and closes the socket
    MisbehavingTftpServer(const MisbehavingTftpServer&) = delete;
    MisbehavingTftpServer& operator=(const MisbehavingTftpServer&) = delete;

    // The port it listens at; 0 when it could not listen.
    quint16 port() const { return m_port; }
    // Whether a read request has arrived.
    bool requested() const { return m_requested; }
    // How many data blocks it has sent, repeats included.
    int blocksSent() const { return m_blocksSent; }
    // How many of its blocks the client has acknowledged: has them whole.
    int blocksAcknowledged() const { return m_blocksAcknowledged; }

private:
    void serve();
    void sendBlock(int block, const QByteArray& data);

    QByteArray m_content;
    Behaviour m_behaviour;
    std::chrono::milliseconds m_pause;
    int m_socket = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_requested{false};
    std::atomic<int> m_blocksSent{0};
    std::atomic<int> m_blocksAcknowledged{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    // The client's address, as the read request came (a sockaddr_in).
    unsigned char m_client[16] = {};
};
