// The web build's HttpClient: the browser's own fetch, in place of libcurl
// (which a page cannot load). Built only by emscripten (cmake/Web.cmake).
#ifdef __EMSCRIPTEN__

#include <emscripten/fetch.h>

#include <cstring>
#include <unordered_map>

#include "Platform/Net/HttpClient.h"

namespace Platform::Net {
namespace {

// Held by unique_ptr, because the fetch keeps this address in userData: the list may grow and move
// its pointers while the transfer itself stays put.
struct Transfer {
  std::shared_ptr<HttpRequest> request;
  emscripten_fetch_t* fetch = nullptr;
  bool ended = false;  // the browser has answered, or given up
};

// Only sets a flag, for success and failure alike; Poll later reads the status and finishes the
// request outside the browser's callback. A null userData means the client is being destroyed.
void Ended(emscripten_fetch_t* fetch) {
  if (auto* transfer = static_cast<Transfer*>(fetch->userData)) transfer->ended = true;
}

}  // namespace

struct HttpClient::Impl {
  Options options;
  std::vector<std::unique_ptr<Transfer>> transfers;
  std::vector<std::shared_ptr<HttpRequest>> toAnswer;

  // Reads status and body from the fetch, so it must run before the fetch is closed. The size is
  // checked on the whole body already in memory, and only for 2xx: with a limit of 1000 bytes,
  // 1000 pass and 1001 fail, while a 404 of any length reports its status.
  void Finish(Transfer& transfer) const {
    emscripten_fetch_t* fetch = transfer.fetch;
    const long status = fetch->status;
    const auto bytes = static_cast<std::size_t>(fetch->numBytes);
    if (status >= 200 && status <= 299 && bytes > options.maxReplyBytes) {
      transfer.request->Finish(false, status, {}, "Reply too large");
    } else if (status >= 200 && status <= 299) {
      transfer.request->Finish(true, status, std::string(fetch->data, bytes), {});
    } else if (status == 0) {
      // The browser tells a page no more than that (no server, a refused
      // cross-origin answer, a time-out).
      transfer.request->Finish(false, 0, {}, "No answer");
    } else {
      transfer.request->Finish(false, status, {}, "HTTP status " + std::to_string(status));
    }
  }
};

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(const Options& options) : _impl(std::make_unique<Impl>()) { _impl->options = options; }

HttpClient::~HttpClient() {
  for (auto& transfer : _impl->transfers) {
    // Closing an unfinished fetch calls its onerror handler, and Ended must then find no transfer
    // to mark.
    transfer->fetch->userData = nullptr;
    emscripten_fetch_close(transfer->fetch);  // aborts it when unfinished
    transfer->request->Finish(false, 0, {}, "Cancelled");
  }
  for (auto& request : _impl->toAnswer) request->Finish(false, 0, {}, "Cancelled");
}

std::shared_ptr<HttpRequest> HttpClient::Get(std::string url) {
  auto request = std::make_shared<HttpRequest>(std::move(url));
  Impl& impl = *_impl;
  // Other addresses never reach the browser, which would take a relative one as a path on the
  // page's own site. They wait in toAnswer, so that they too fail at a poll and not inside Get.
  if (impl.options.answer ||
      !(request->Url().rfind("http://", 0) == 0 || request->Url().rfind("https://", 0) == 0)) {
    impl.toAnswer.push_back(request);
    return request;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned>(impl.options.totalTimeout.count());
  attr.userData = transfer.get();
  attr.onsuccess = Ended;
  attr.onerror = Ended;
  transfer->fetch = emscripten_fetch(&attr, request->Url().c_str());
  impl.transfers.push_back(std::move(transfer));
  return request;
}

void HttpClient::Poll() {
  Impl& impl = *_impl;
  // Taken out of the client first, since an answer may call Get and add to toAnswer; such requests
  // wait for the next poll.
  std::vector<std::shared_ptr<HttpRequest>> answer = std::move(impl.toAnswer);
  impl.toAnswer.clear();
  for (auto& request : answer) {
    std::optional<std::string> reply =
        impl.options.answer ? impl.options.answer(request->Url()) : std::nullopt;
    if (!impl.options.answer) {
      request->Finish(false, 0, {}, "Only http and https addresses are fetched");
    } else if (!reply) {
      request->Finish(false, 0, {}, "No answer");
    } else if (reply->size() > impl.options.maxReplyBytes) {
      request->Finish(false, 200, {}, "Reply too large");
    } else {
      request->Finish(true, 200, std::move(*reply), {});
    }
  }
  for (auto it = impl.transfers.begin(); it != impl.transfers.end();) {
    if (!(*it)->ended) {
      ++it;
      continue;
    }
    impl.Finish(**it);
    // The body has been copied by now; closing frees the fetch's buffer.
    emscripten_fetch_close((*it)->fetch);
    it = impl.transfers.erase(it);
  }
}

// Transfers the browser has ended still count until a poll finishes them.
std::size_t HttpClient::PendingCount() const { return _impl->transfers.size() + _impl->toAnswer.size(); }

}  // namespace Platform::Net

#endif  // __EMSCRIPTEN__
