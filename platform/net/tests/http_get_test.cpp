#include "platform/net/http_get.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace pn = platform::net;

namespace {

// A socket bound to a free loopback port.
int BindLoopback(int* port)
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

std::string Answer(const std::string& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

TEST(HttpGet, BodiesAreKeptUpToTheLimit)
{
    {
        OneShotServer s(Answer("1234"));
        pn::HttpResult r = pn::HttpGet(s.Host(), "/q?id=7", "the-referrer", 99);
        EXPECT_EQ(r.failed, pn::HttpStage::None);
        EXPECT_EQ(r.body, "1234");
        const std::string& req = s.Request();
        EXPECT_EQ(req.rfind("GET /q?id=7 HTTP/1.1\r\n", 0), 0u) << req;
        EXPECT_NE(req.find("User-Agent: HTTPGET\r\n"), std::string::npos) << req;
        EXPECT_NE(req.find("Referer: the-referrer\r\n"), std::string::npos) << req;
    }
    {
        OneShotServer s(Answer(std::string(200, 'x')));
        pn::HttpResult r = pn::HttpGet(s.Host(), "/", "", 99);
        EXPECT_EQ(r.failed, pn::HttpStage::None);
        EXPECT_EQ(r.body, std::string(99, 'x'));
    }
}

TEST(HttpGet, FailuresNameTheirStage)
{
    // A port that was just freed refuses the connection.
    int port = 0;
    int fd = BindLoopback(&port);
    const std::string closed = "127.0.0.1:" + std::to_string(port);
    close(fd);
    EXPECT_EQ(pn::HttpGet(closed, "/", "", 99).failed, pn::HttpStage::Connect);

    {
        OneShotServer s(""); // closes without a status line
        EXPECT_EQ(pn::HttpGet(s.Host(), "/", "", 99).failed, pn::HttpStage::Send);
    }
    struct Case {
        const char* host;
        const char* path;
        const char* referrer;
        pn::HttpStage stage;
    };
    // Text that would change the request's target or add headers is refused before sending.
    for (Case c : {Case{"", "/", "", pn::HttpStage::Connect}, Case{"user@evil:80", "/", "", pn::HttpStage::Connect},
                   Case{"127.0.0.1/x", "/", "", pn::HttpStage::Connect},
                   Case{"127.0.0.1:1", "/a b", "", pn::HttpStage::Connect},
                   Case{"127.0.0.1:1", "/a\r\nX-Injected: 1", "", pn::HttpStage::Connect},
                   Case{"127.0.0.1:1", "/", "r\r\nX-Injected: 1", pn::HttpStage::OpenRequest}})
        EXPECT_EQ(pn::HttpGet(c.host, c.path, c.referrer, 99).failed, c.stage) << c.host << " " << c.path;
    EXPECT_STREQ(pn::StageName(pn::HttpStage::OpenRequest), "open request");
}

} // namespace
