/*
 * Runs HttpGet against a loopback server and checks the request it sends, the cut at the size
 * limit and the stage named for each kind of failure.
 */
#include "platform/net/http_get.h"
#include "testing/loopback_http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace pn = platform::net;

namespace {

using vuz_test::Answer;
using vuz_test::BindLoopback;
using vuz_test::OneShotServer;

TEST(HttpGet, BodiesAreKeptUpToTheLimit)
{
    {
        OneShotServer s(Answer("1234"));
        // The body is well below the limit of 99, so the transfer ends normally. The request text
        // is compared to show that path, agent and referrer arrive unchanged.
        pn::HttpResult r = pn::HttpGet(s.Host(), "/q?id=7", "the-referrer", 99);
        EXPECT_EQ(r.failed, pn::HttpStage::None);
        EXPECT_EQ(r.body, "1234");
        const std::string& req = s.Request();
        EXPECT_EQ(req.rfind("GET /q?id=7 HTTP/1.1\r\n", 0), 0u) << req;
        EXPECT_NE(req.find("User-Agent: HTTPGET\r\n"), std::string::npos) << req;
        EXPECT_NE(req.find("Referer: the-referrer\r\n"), std::string::npos) << req;
    }
    {
        // 200 bytes against a limit of 99: the transfer is stopped early, yet no stage may be
        // reported as failed.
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
    // Binding picks a port number that is free on this machine, and closing the socket leaves
    // nothing listening there.
    int fd = BindLoopback(&port);
    const std::string closed = "127.0.0.1:" + std::to_string(port);
    close(fd);
    EXPECT_EQ(pn::HttpGet(closed, "/", "", 99).failed, pn::HttpStage::Connect);

    {
        OneShotServer s(""); // closes without a status line
        // The connection stands but no header arrives, which must be told apart from a refused
        // connection.
        EXPECT_EQ(pn::HttpGet(s.Host(), "/", "", 99).failed, pn::HttpStage::Send);
    }
    struct Case {
        const char* host;
        const char* path;
        const char* referrer;
        pn::HttpStage stage;
    };
    // Text that would change the request's target or add headers is refused before sending.
    for (Case c :
         {Case{"", "/", "", pn::HttpStage::Connect}, Case{"user@evil:80", "/", "", pn::HttpStage::Connect},
          Case{"127.0.0.1/x", "/", "", pn::HttpStage::Connect}, Case{"127.0.0.1:1", "/a b", "", pn::HttpStage::Connect},
          Case{"127.0.0.1:1", "/a\r\nX-Injected: 1", "", pn::HttpStage::Connect},
          Case{"127.0.0.1:1", "/", "r\r\nX-Injected: 1", pn::HttpStage::OpenRequest}})
        EXPECT_EQ(pn::HttpGet(c.host, c.path, c.referrer, 99).failed, c.stage) << c.host << " " << c.path;
    EXPECT_STREQ(pn::StageName(pn::HttpStage::OpenRequest), "open request");
}

} // namespace
