#include "Platform/Net/HttpClient.h"

#include <unordered_map>

#include "Platform/Net/Curl.h"

namespace Platform::Net {
namespace {

struct Transfer {
  std::shared_ptr<HttpRequest> request;
  CURL* easy = nullptr;
  std::string body;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  char error[CURL_ERROR_SIZE] = {};
};

size_t Receive(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  if (bytes > transfer.maxBytes - transfer.body.size()) {
    transfer.tooLarge = true;
    return 0;  // makes curl abort the transfer
  }
  transfer.body.append(data, bytes);
  return bytes;
}

bool Configure(const Curl& curl, Transfer& transfer, const HttpClient::Options& options) {
  CURL* easy = transfer.easy;
  const auto maxBytes = static_cast<curl_off_t>(options.maxReplyBytes);
  // The options' values go through the variadic call as the types curl
  // reads them as: long, curl_off_t, pointers.
  const auto set = [&](CURLoption option, auto value) {
    return curl.easySetopt(easy, option, value) == CURLE_OK;
  };
  return set(CURLOPT_URL, transfer.request->Url().c_str()) && set(CURLOPT_HTTPGET, 1L) &&
         set(CURLOPT_PROTOCOLS_STR, "http,https") &&
         // A server moved behind a redirect keeps its clients; a redirect
         // elsewhere than http or https, or a sixth one, fails the request.
         set(CURLOPT_FOLLOWLOCATION, 1L) && set(CURLOPT_MAXREDIRS, HttpClient::kMaxRedirects) &&
         set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https") &&
         set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count())) &&
         set(CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count())) &&
         // Refuses an announced oversized reply before any of it arrives.
         set(CURLOPT_MAXFILESIZE_LARGE, maxBytes) && set(CURLOPT_WRITEFUNCTION, &Receive) &&
         set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer)) &&
         set(CURLOPT_ERRORBUFFER, static_cast<char*>(transfer.error));
}

std::string Describe(const Curl& curl, const Transfer& transfer, CURLcode code) {
  if (transfer.tooLarge) return "Reply too large";
  if (transfer.error[0] != '\0') return transfer.error;
  return curl.easyStrerror(code);
}

}  // namespace

struct HttpClient::Impl {
  Options options;
  // Null for a client that answers for itself, which needs no library, and
  // for one whose library could not be loaded, which says why.
  const Curl* curl = nullptr;
  std::string unavailable;
  CURLM* multi = nullptr;
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;
  // Requests that failed before they could start, with the reason; they are
  // finished at the next poll, like every other request.
  std::vector<std::pair<std::shared_ptr<HttpRequest>, std::string>> failedAtStart;
  // Requests that options.answer finishes at the next poll.
  std::vector<std::shared_ptr<HttpRequest>> toAnswer;

  void Answer() {
    // An answer may make new requests; they wait for the poll after.
    std::vector<std::shared_ptr<HttpRequest>> requests = std::move(toAnswer);
    toAnswer.clear();
    for (auto& request : requests) {
      std::optional<std::string> reply = options.answer(request->Url());
      if (!reply) {
        request->Finish(false, 0, {}, "No answer");
      } else if (reply->size() > options.maxReplyBytes) {
        request->Finish(false, 200, {}, "Reply too large");
      } else {
        request->Finish(true, 200, std::move(*reply), {});
      }
    }
  }

  void Finish(CURL* easy, CURLcode code) {
    const auto it = transfers.find(easy);
    if (it == transfers.end()) return;
    Transfer& transfer = *it->second;
    long status = 0;
    curl->easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    const bool succeeded = code == CURLE_OK && status >= 200 && status <= 299;
    std::string error;
    if (!succeeded) {
      error = code == CURLE_OK ? "HTTP status " + std::to_string(status) : Describe(*curl, transfer, code);
    }
    transfer.request->Finish(succeeded, status, std::move(transfer.body), std::move(error));
    Drop(it);
  }

  void Drop(std::unordered_map<CURL*, std::unique_ptr<Transfer>>::iterator it) {
    curl->multiRemoveHandle(multi, it->first);
    curl->easyCleanup(it->first);
    transfers.erase(it);
  }
};

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(const Options& options) : _impl(std::make_unique<Impl>()) {
  _impl->options = options;
  if (options.answer) return;
  const Curl& curl = Curl::Load(options.curlLibrary);
  if (!curl.IsLoaded()) {
    _impl->unavailable = curl.error;
    return;
  }
  _impl->curl = &curl;
  _impl->multi = curl.multiInit();
}

HttpClient::~HttpClient() {
  Impl& impl = *_impl;
  while (!impl.transfers.empty()) {
    const auto it = impl.transfers.begin();
    it->second->request->Finish(false, 0, {}, "Cancelled");
    impl.Drop(it);
  }
  for (auto& [request, reason] : impl.failedAtStart) request->Finish(false, 0, {}, "Cancelled");
  for (auto& request : impl.toAnswer) request->Finish(false, 0, {}, "Cancelled");
  if (impl.multi != nullptr) impl.curl->multiCleanup(impl.multi);
}

std::shared_ptr<HttpRequest> HttpClient::Get(std::string url) {
  auto request = std::make_shared<HttpRequest>(std::move(url));
  Impl& impl = *_impl;
  if (impl.options.answer) {
    impl.toAnswer.push_back(request);
    return request;
  }
  if (impl.curl == nullptr) {
    impl.failedAtStart.emplace_back(request, impl.unavailable);
    return request;
  }
  const Curl& curl = *impl.curl;
  CURL* easy = impl.multi != nullptr ? curl.easyInit() : nullptr;
  if (easy == nullptr) {
    impl.failedAtStart.emplace_back(request, "Request could not start");
    return request;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  transfer->easy = easy;
  transfer->maxBytes = impl.options.maxReplyBytes;
  if (!Configure(curl, *transfer, impl.options) || curl.multiAddHandle(impl.multi, easy) != CURLM_OK) {
    curl.easyCleanup(easy);
    impl.failedAtStart.emplace_back(request, "Request could not start");
    return request;
  }
  impl.transfers.emplace(easy, std::move(transfer));
  return request;
}

void HttpClient::Poll() {
  Impl& impl = *_impl;
  for (auto& [request, reason] : impl.failedAtStart) request->Finish(false, 0, {}, std::move(reason));
  impl.failedAtStart.clear();
  if (!impl.toAnswer.empty()) impl.Answer();
  if (impl.transfers.empty()) return;

  int running = 0;
  impl.curl->multiPerform(impl.multi, &running);
  int queued = 0;
  while (CURLMsg* message = impl.curl->multiInfoRead(impl.multi, &queued)) {
    if (message->msg == CURLMSG_DONE) impl.Finish(message->easy_handle, message->data.result);
  }
}

std::size_t HttpClient::PendingCount() const {
  return _impl->transfers.size() + _impl->failedAtStart.size() + _impl->toAnswer.size();
}

}  // namespace Platform::Net
