// Stand-in for the WinINet GET (InternetOpenA "HTTPGET" direct, InternetConnectA on port 80,
// HttpOpenRequestA "GET" HTTP/1.1 with a referrer, HttpSendRequestA, InternetReadFile,
// InternetCloseHandle) on a libcurl easy handle. No proxy is used, as with a direct open.
#pragma once
#include <cstddef>
#include <string>

namespace platform::net {

// The call that failed, as the platform sequence names its stages.
enum class HttpStage { None, Open, Connect, OpenRequest, Send, Read };

struct HttpResult {
    HttpStage failed = HttpStage::None;
    std::string body; // at most maxBytes of the answer's body
};

// host is "name[:port]" (port 80 by default). The status code is not examined. A longer body
// is cut at maxBytes and the transfer stopped, which is no error. Never throws.
HttpResult HttpGet(const std::string& host, const std::string& path, const std::string& referrer, size_t maxBytes);

const char* StageName(HttpStage stage);

} // namespace platform::net
