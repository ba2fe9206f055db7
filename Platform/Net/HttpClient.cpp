#include "Platform/Net/HttpClient.h"

#include <curl/curl.h>

#include <mutex>
#include <unordered_map>

namespace Platform::Net {
namespace {

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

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

bool Configure(Transfer& transfer, const HttpClient::Options& options) {
  CURL* easy = transfer.easy;
  const auto maxBytes = static_cast<curl_off_t>(options.maxReplyBytes);
  return curl_easy_setopt(easy, CURLOPT_URL, transfer.request->Url().c_str()) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                          static_cast<long>(options.connectTimeout.count())) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count())) ==
             CURLE_OK &&
         // Refuses an announced oversized reply before any of it arrives.
         curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, maxBytes) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Receive) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer) == CURLE_OK &&
         curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error) == CURLE_OK;
}

std::string Describe(const Transfer& transfer, CURLcode code) {
  if (transfer.tooLarge) return "Reply too large";
  if (transfer.error[0] != '\0') return transfer.error;
  return curl_easy_strerror(code);
}

}  // namespace

struct HttpClient::Impl {
  Options options;
  CURLM* multi = nullptr;
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;
  // Requests that failed before they could start; they are finished at the
  // next poll, like every other request.
  std::vector<std::shared_ptr<HttpRequest>> failedAtStart;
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
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    const bool succeeded = code == CURLE_OK && status >= 200 && status <= 299;
    std::string error;
    if (!succeeded) {
      error = code == CURLE_OK ? "HTTP status " + std::to_string(status) : Describe(transfer, code);
    }
    transfer.request->Finish(succeeded, status, std::move(transfer.body), std::move(error));
    Drop(it);
  }

  void Drop(std::unordered_map<CURL*, std::unique_ptr<Transfer>>::iterator it) {
    curl_multi_remove_handle(multi, it->first);
    curl_easy_cleanup(it->first);
    transfers.erase(it);
  }
};

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(const Options& options) : _impl(std::make_unique<Impl>()) {
  InitCurlOnce();
  _impl->options = options;
  _impl->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
  Impl& impl = *_impl;
  while (!impl.transfers.empty()) {
    const auto it = impl.transfers.begin();
    it->second->request->Finish(false, 0, {}, "Cancelled");
    impl.Drop(it);
  }
  for (auto& request : impl.failedAtStart) request->Finish(false, 0, {}, "Cancelled");
  for (auto& request : impl.toAnswer) request->Finish(false, 0, {}, "Cancelled");
  if (impl.multi != nullptr) curl_multi_cleanup(impl.multi);
}

std::shared_ptr<HttpRequest> HttpClient::Get(std::string url) {
  auto request = std::make_shared<HttpRequest>(std::move(url));
  Impl& impl = *_impl;
  if (impl.options.answer) {
    impl.toAnswer.push_back(request);
    return request;
  }
  CURL* easy = impl.multi != nullptr ? curl_easy_init() : nullptr;
  if (easy == nullptr) {
    impl.failedAtStart.push_back(request);
    return request;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  transfer->easy = easy;
  transfer->maxBytes = impl.options.maxReplyBytes;
  if (!Configure(*transfer, impl.options) || curl_multi_add_handle(impl.multi, easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    impl.failedAtStart.push_back(request);
    return request;
  }
  impl.transfers.emplace(easy, std::move(transfer));
  return request;
}

void HttpClient::Poll() {
  Impl& impl = *_impl;
  for (auto& request : impl.failedAtStart) request->Finish(false, 0, {}, "Request could not start");
  impl.failedAtStart.clear();
  if (!impl.toAnswer.empty()) impl.Answer();
  if (impl.transfers.empty()) return;

  int running = 0;
  curl_multi_perform(impl.multi, &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(impl.multi, &queued)) {
    if (message->msg == CURLMSG_DONE) impl.Finish(message->easy_handle, message->data.result);
  }
}

std::size_t HttpClient::PendingCount() const {
  return _impl->transfers.size() + _impl->failedAtStart.size() + _impl->toAnswer.size();
}

std::string HttpClient::EscapeForm(std::string_view value) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string escaped;
  escaped.reserve(value.size());
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') ||
                       std::string_view("-._~()*").find(c) != std::string_view::npos;
    if (plain) {
      escaped.push_back(c);
    } else {
      escaped.push_back('%');
      escaped.push_back(Hex[byte >> 4]);
      escaped.push_back(Hex[byte & 0x0f]);
    }
  }
  return escaped;
}

std::string HttpClient::BuildQuery(const QueryParams& params) {
  std::string query;
  for (const auto& [name, value] : params) {
    if (!query.empty()) query.push_back('&');
    query += EscapeForm(name);
    query.push_back('=');
    query += EscapeForm(value);
  }
  return query;
}

}  // namespace Platform::Net
