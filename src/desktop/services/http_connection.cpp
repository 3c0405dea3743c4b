/*
 * Carries out one HTTP request at a time through curl, and answers questions about URLs. perform
 * sets up a fresh easy handle for each job and transfer runs it on the shared multi handle, whose
 * pool keeps connections open from one request to the next. A failure of any kind comes back as an
 * error event, not as an exception.
 */
#include "desktop/services/http_connection.h"

#include <arpa/inet.h>

namespace dashlings::desktop {
namespace {

using Url = Owned<CURLU, curl_url_cleanup>;
using HeaderList = Owned<curl_slist, curl_slist_free_all>;

std::string partOf(const Url& url, CURLUPart part) {
    char* text = nullptr;
    curl_url_get(url.get(), part, &text, 0);
    const Owned<char, curl_free> owned(text);
    return text ? text : "";
}

std::size_t appendToReply(char* bytes, std::size_t, std::size_t count, void* reply) {
    std::string& text = *static_cast<std::string*>(reply);
    // Any other count than the one given makes curl abort, so a reply beyond 4 MiB ends as a
    // failed transfer instead of filling the memory.
    if (text.size() + count > HttpConnection::kLargestReply) return CURL_WRITEFUNC_ERROR;
    text.append(bytes, count);
    return count;
}

HeaderList headersOf(const HttpRequest& request) {
    curl_slist* list = curl_slist_append(nullptr, "Expect:");  // Or a long body would wait for leave to be sent.
    for (const auto& [name, value] : request.headers) list = curl_slist_append(list, (name + ": " + value).c_str());
    return HeaderList(list);
}

}  // namespace

HttpConnection::HttpConnection() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_.reset(curl_multi_init());
}

HttpReply HttpConnection::perform(const HttpJob& job, const std::stop_token& stop) {
    const long millisLeft = (job.deadline - std::chrono::steady_clock::now()) / std::chrono::milliseconds(1);
    // This also keeps a zero from curl, which would take it as no time limit at all.
    if (millisLeft <= 0) return {{.isError = true}};

    const HttpRequest& request = job.request;
    const HeaderList headers = headersOf(request);
    std::string body;
    const Owned<CURL, curl_easy_cleanup> handle(curl_easy_init());
    CURL* easy = handle.get();
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, millisLeft);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);  // Giving up does not wait for a hung name lookup.
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendToReply);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    if (isLoopback(request.url)) curl_easy_setopt(easy, CURLOPT_PROXY, "");
    if (job.method == HttpMethod::Post) {
        // The size is given because the body is not read as a C string and may hold zero bytes.
        // Curl does not copy the body, so the job must outlive the transfer.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    }
    if (!transfer(easy, stop)) return {{.isError = true}};

    long status = 0;
    const char* redirect = nullptr;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &redirect);
    // Curl follows no redirect by itself, so a 302 gives 302 / 100 = 3 and ends here, with the
    // address copied before the handle that owns it is freed.
    if (status / 100 != 2) return {{.isError = true}, redirect ? redirect : ""};
    return {{.response = std::move(body)}};
}

bool HttpConnection::transfer(CURL* easy, const std::stop_token& stop) {
    constexpr int kLongestWaitMillis = 1000;
    // A stop request wakes the poll below at once, which could otherwise sleep for up to a second.
    const std::stop_callback interrupt(stop, [this] { curl_multi_wakeup(multi_.get()); });
    curl_multi_add_handle(multi_.get(), easy);
    int count = 0;
    while (curl_multi_perform(multi_.get(), &count) == CURLM_OK && count > 0 && !stop.stop_requested()) {
        curl_multi_poll(multi_.get(), nullptr, 0, kLongestWaitMillis, nullptr);
    }
    // There is no message if the loop was stopped before the transfer ended, and that counts as a
    // failure.
    const CURLMsg* outcome = curl_multi_info_read(multi_.get(), &count);
    const bool isComplete = outcome && outcome->data.result == CURLE_OK;
    curl_multi_remove_handle(multi_.get(), easy);
    return isComplete;
}

std::string resolveUrl(const std::string& base, const std::string& link) {
    const auto firstMark = link.find_first_of(":/?#");
    // In "mailto:someone" the colon comes first, so the link is complete. In "a/b:c" the slash
    // does, so it is resolved against the base.
    if (firstMark != link.npos && link[firstMark] == ':') return link;  // It has a scheme, perhaps one unknown to curl.
    const Url url(curl_url());
    curl_url_set(url.get(), CURLUPART_URL, base.c_str(), 0);
    curl_url_set(url.get(), CURLUPART_URL, link.c_str(), 0);
    return partOf(url, CURLUPART_URL);
}

bool isLoopback(const std::string& url) {
    const Url parsed(curl_url());
    curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0);
    const std::string host = partOf(parsed, CURLUPART_HOST);
    in_addr address{};
    if (inet_pton(AF_INET, host.c_str(), &address) == 1) return ntohl(address.s_addr) >> 24 == IN_LOOPBACKNET;
    return host == "localhost" || host == "[::1]";
}

}  // namespace dashlings::desktop
