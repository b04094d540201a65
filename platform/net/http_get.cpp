/*
 * Fetches a body over plain HTTP with a libcurl easy handle and reports a failure as the stage it
 * belongs to. HttpGet checks host, path and referrer before they reach libcurl, sets the options,
 * and lets OnBody and OnHeader fill a Transfer on its stack while the request runs. The stage is
 * then worked out from the curl result, whether a header arrived and whether a connection was
 * made.
 */
#include "platform/net/http_get.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>

namespace platform::net {

namespace {

struct Transfer {
    std::string body;
    size_t maxBytes = 0;
    bool header = false; // a status line came back
};

size_t OnBody(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // The body never grows past maxBytes, so this subtraction cannot wrap. With a limit of 99 and
    // a first chunk of 200 bytes, 99 are kept and 0 is returned.
    const size_t room = t->maxBytes - t->body.size();
    t->body.append(data, n < room ? n : room);
    // Returning less than given stops the transfer: what was wanted is in.
    return t->body.size() >= t->maxBytes ? 0 : n;
}

size_t OnHeader(char*, size_t size, size_t count, void* user)
{
    // libcurl passes the status line here as well as the header fields, so one call proves that
    // the server answered. Returning less than the full size would abort the transfer.
    static_cast<Transfer*>(user)->header = true;
    return size * count;
}

// Only a host name or address with an optional port: no user part, path or scheme slips in.
bool PlainHost(const std::string& host)
{
    if (host.empty())
        return false;
    // The loop variable is unsigned char because isalnum is undefined for negative values.
    // Brackets and colons let an IPv6 address through.
    for (unsigned char c : host)
        if (!(std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']'))
            return false;
    return true;
}

// A control character or blank would end the request line or start a new header.
bool PrintableNoBlank(const std::string& text, bool blankAllowed)
{
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F || (!blankAllowed && c == ' '))
            return false;
    return true;
}

void GlobalInit()
{
    // Threads making their first request together wait here until the one global initialisation is
    // done.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

const char* StageName(HttpStage stage)
{
    switch (stage) {
    case HttpStage::None: return "none";
    case HttpStage::Open: return "open";
    case HttpStage::Connect: return "connect";
    case HttpStage::OpenRequest: return "open request";
    case HttpStage::Send: return "send";
    case HttpStage::Read: return "read";
    }
    return "none";
}

HttpResult HttpGet(const std::string& host, const std::string& path, const std::string& referrer, size_t maxBytes)
{
    HttpResult result;
    GlobalInit();
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        result.failed = HttpStage::Open;
        return result;
    }
    if (!PlainHost(host) || !PrintableNoBlank(path, false)) {
        curl_easy_cleanup(curl);
        result.failed = HttpStage::Connect;
        return result;
    }
    const std::string url = "http://" + host + (path.empty() || path[0] != '/' ? "/" : "") + path;
    Transfer t;
    t.maxBytes = maxBytes;
    // The options form a chain: once one step fails, the later ones are skipped and the request is
    // never started.
    bool set = PrintableNoBlank(referrer, true);
    set = set && curl_easy_setopt(curl, CURLOPT_URL, url.c_str()) == CURLE_OK;
    set = set && curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http") == CURLE_OK;
    // "*" matches every host, so proxy settings from the environment are not used either.
    set = set && curl_easy_setopt(curl, CURLOPT_NOPROXY, "*") == CURLE_OK;
    set = set && curl_easy_setopt(curl, CURLOPT_USERAGENT, "HTTPGET") == CURLE_OK;
    set = set && curl_easy_setopt(curl, CURLOPT_REFERER, referrer.c_str()) == CURLE_OK;
    set = set && curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1) == CURLE_OK;
    set = set && curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L) == CURLE_OK;
    set = set && curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L) == CURLE_OK;
    // Keeps libcurl from using signals for its timeouts, which is needed when several threads make
    // requests.
    set = set && curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    set = set && curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody) == CURLE_OK;
    set = set && curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t) == CURLE_OK;
    set = set && curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnHeader) == CURLE_OK;
    set = set && curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t) == CURLE_OK;
    if (!set) {
        curl_easy_cleanup(curl);
        result.failed = HttpStage::OpenRequest;
        return result;
    }
    const CURLcode rc = curl_easy_perform(curl);
    curl_off_t connectTime = 0;
    // Must be read before the cleanup, which frees the handle.
    curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connectTime);
    curl_easy_cleanup(curl);
    result.body = std::move(t.body);
    // A write error with a full body is OnBody's own stop at the limit and counts as success.
    if (rc == CURLE_OK || (rc == CURLE_WRITE_ERROR && result.body.size() >= maxBytes))
        return result;
    switch (rc) {
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT: result.failed = HttpStage::Connect; break;
    default:
        // No header and no connect time on a timeout means the connection never stood. Otherwise a
        // missing header is a Send failure, and a failure after a header is a Read failure.
        if (!t.header)
            result.failed = (rc == CURLE_OPERATION_TIMEDOUT && connectTime == 0) ? HttpStage::Connect : HttpStage::Send;
        else
            result.failed = HttpStage::Read;
    }
    return result;
}

} // namespace platform::net
