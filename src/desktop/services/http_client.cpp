/*
 * Hands requests to a worker thread and brings their replies back in the same order. Each request
 * adds a job to jobs_ and a handler to handlers_; the worker turns the front job into a reply, and
 * poll gives that reply to the front handler. The mutex guards jobs_ and replies_, while handlers_
 * stays with the calling side.
 */
#include "desktop/services/http_client.h"

namespace dashlings::desktop {

HttpClient::HttpClient(Millis timeLimit)
    : timeLimit_(timeLimit), worker_([this](const std::stop_token& stop) { work(stop); }) {}

void HttpClient::post(HttpRequest request, NetworkCallback onReply) {
    enqueue(std::move(request), HttpMethod::Post, [onReply](const HttpReply& reply) { onReply(reply.event); });
}

void HttpClient::get(std::string url, ReplyHandler onReply) {
    enqueue({.url = std::move(url)}, HttpMethod::Get, std::move(onReply));
}

void HttpClient::enqueue(HttpRequest request, HttpMethod method, ReplyHandler onReply) {
    handlers_.push_back(std::move(onReply));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::ceil<std::chrono::milliseconds>(timeLimit_);
    const std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(request), method, deadline});
    changed_.notify_all();
}

void HttpClient::poll() {
    std::vector<HttpReply> arrived;
    {
        const std::lock_guard lock(mutex_);
        arrived.swap(replies_);
    }
    for (const HttpReply& reply : arrived) {
        // The handler leaves the queue before it runs, so it may itself post another request.
        const ReplyHandler handler = std::move(handlers_.front());
        handlers_.pop_front();
        handler(reply);
    }
}

void HttpClient::finish(Millis patience) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, patience, [this] { return jobs_.empty(); });
}

void HttpClient::work(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (changed_.wait(lock, stop, [this] { return !jobs_.empty(); }) && !stop.stop_requested()) {
        const HttpJob job = std::move(jobs_.front());
        lock.unlock();
        HttpReply reply = connection_.perform(job, stop);
        lock.lock();
        // The job keeps its place until its reply is ready, so finish also waits for the request
        // under way and not just for those behind it.
        jobs_.pop_front();
        replies_.push_back(std::move(reply));
        changed_.notify_all();
    }
}

}  // namespace dashlings::desktop
