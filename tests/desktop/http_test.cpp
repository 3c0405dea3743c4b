/*
 * Tests the HTTP client against a small server on the same machine. Requests proceed in the
 * background, `finish` waits for them, and handlers are called only by `poll`, which puts each
 * answer or the word "error" into `replies`. The tests compare that list, so they check the order
 * of answers as well.
 */
#include <atomic>

#include <gmock/gmock.h>

#include "desktop/services/http_client.h"
#include "local_site.h"
#include "support/headless_device.h"

namespace dashlings::desktop {
namespace {

using testing::ElementsAre;

struct HttpTest : testing::Test {
    void post(HttpClient& http, HttpRequest request) {
        http.post(std::move(request), owner.bind([this](const NetworkEvent& event) {
            replies.push_back(event.isError ? "error" : event.response);
        }));
    }
    // Waits at most 30 seconds, then delivers. Without `poll`, `replies` would stay empty.
    static void settle(HttpClient& http) {
        http.finish(30s);
        http.poll();
    }

    test::SteppedClock clock;
    test::HeadlessDevice device{clock};
    Owner owner{device.engine};
    std::vector<std::string> replies;
};

TEST_F(HttpTest, PostsHeadersAndBodyPastAnyProxyAndAnswersOnlyWhenPolled) {
    // The site sends the request back as its answer, so the test can read what was really sent.
    const LocalSite site([](const std::string& request) { return httpReply(200, request); });
    // Nothing is expected to listen on port 1, so a client that heeded this setting would get an
    // error.
    setenv("http_proxy", "http://127.0.0.1:1", true);
    HttpClient http;
    post(http, {site.url + "path", {{"Content-Type", "text/race"}}, "a%40b"});
    http.finish(30s);
    unsetenv("http_proxy");
    EXPECT_TRUE(replies.empty());

    http.poll();
    // The body must arrive as it was given, with %40 not decoded.
    EXPECT_THAT(replies, ElementsAre(testing::MatchesRegex("POST /path .*Content-Type: text/race\r\n.*\r\na%40b")));
}

TEST_F(HttpTest, ALoadDoesNotOvertakeASlowSave) {
    std::atomic<int> stored = 0;
    const LocalSite site([&](const std::string& request) {
        if (request.ends_with("save")) {
            // Gives the second load time to overtake. It would then answer 0 instead of 1.
            std::this_thread::sleep_for(100ms);
            ++stored;
        }
        return httpReply(200, std::to_string(stored));
    });
    HttpClient http;
    for (const char* body : {"load", "save", "load"}) post(http, {site.url, {}, body});
    settle(http);
    EXPECT_THAT(replies, ElementsAre("0", "1", "1"));
}

TEST_F(HttpTest, EveryKindOfFailureSetsTheFlagAndTheQueueGoesOn) {
    const LocalSite site([](const std::string& request) -> std::string {
        if (request.ends_with("status")) return httpReply(500, "oops");
        if (request.ends_with("moved")) return httpReply(302, "", "Location: /\r\n");
        // One byte more than is allowed.
        if (request.ends_with("huge")) return httpReply(200, std::string(HttpConnection::kLargestReply + 1, 'x'));
        // Promises 9 bytes but sends 4.
        if (request.ends_with("cut")) return "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhalf";
        // With 201 it is also shown that 200 is not the only success.
        return httpReply(201, "fine");
    });
    HttpClient http;
    post(http, {"http://127.0.0.1:1/"});
    post(http, {"file:///etc/passwd"});
    for (const char* body : {"status", "moved", "huge", "cut", "good"}) post(http, {site.url, {}, body});
    settle(http);
    EXPECT_THAT(replies, ElementsAre("error", "error", "error", "error", "error", "error", "fine"));
}

TEST_F(HttpTest, AQueueBehindASilentServerTimesOutTogether) {
    constexpr int kRequests = 1000;  // One after the other they would outlast `settle`.
    const LocalSite site([](const std::string&) { return ""; });
    // One by one, 1000 requests of 100 ms would take 100 seconds, against the 30 that `settle`
    // waits.
    HttpClient http(100ms);
    for (int i = 0; i < kRequests; ++i) post(http, {site.url});
    settle(http);
    EXPECT_EQ(replies, std::vector<std::string>(kRequests, "error"));
}

TEST_F(HttpTest, EndingTheClientBreaksOffARequest) {
    std::atomic<bool> arrived = false;
    const LocalSite site([&](const std::string&) {
        arrived = true;
        arrived.notify_all();
        return "";
    });
    {
        // With so long a limit, a timeout can't be what ends the request.
        HttpClient http(24h);
        post(http, {site.url});
        // Waits until the server has the request. Otherwise the client might end before sending
        // it, and nothing would be broken off.
        arrived.wait(false);
    }
    EXPECT_TRUE(replies.empty());
}

}  // namespace
}  // namespace dashlings::desktop
