// A one-shot HTTP server on a free loopback port, for the tests of the release check and its
// transfer.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace vuz_test {

// A socket bound to a free loopback port.
inline int BindLoopback(int* port)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    *port = ntohs(a.sin_port);
    return fd;
}

// A one-shot loopback server: takes one request, keeps its text and answers with the reply
// given (an empty reply closes without a word).
class OneShotServer {
public:
    explicit OneShotServer(std::string reply) : m_reply(std::move(reply))
    {
        m_fd = BindLoopback(&m_port);
        listen(m_fd, 1);
        m_thread = std::thread([this] { Serve(); });
    }
    ~OneShotServer()
    {
        if (m_thread.joinable())
            m_thread.join();
        close(m_fd);
    }
    std::string Host() const { return "127.0.0.1:" + std::to_string(m_port); }
    const std::string& Request()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_request;
    }

private:
    void Serve()
    {
        int c = accept(m_fd, nullptr, nullptr);
        if (c < 0)
            return;
        char buf[4096];
        while (m_request.find("\r\n\r\n") == std::string::npos) {
            ssize_t r = read(c, buf, sizeof buf);
            if (r <= 0)
                break;
            m_request.append(buf, static_cast<size_t>(r));
        }
        if (!m_reply.empty())
            (void)!write(c, m_reply.data(), m_reply.size());
        close(c);
    }

    std::string m_reply;
    std::string m_request;
    int m_fd = -1;
    int m_port = 0;
    std::thread m_thread;
};

inline std::string Answer(const std::string& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace vuz_test
