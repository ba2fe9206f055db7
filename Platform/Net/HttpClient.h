#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Net/HttpRequest.h"

namespace Platform::Net {

// Asynchronous HTTP GET without threads: requests advance only inside Poll,
// which never blocks and is meant to be called once per frame on the main
// thread. HTTPS certificates are checked against the system's store.
// Redirects are not followed; only http and https addresses are fetched.
// libcurl is loaded when the first client is made, not with the program.
//
// Destroying the client aborts its unfinished requests; they end as failed.
class HttpClient {
 public:
  // Redirects followed before a request fails, to http or https only.
  static constexpr long kMaxRedirects = 5;

  struct Options {
    std::chrono::milliseconds connectTimeout{10'000};
    // The whole request, connecting included.
    std::chrono::milliseconds totalTimeout{30'000};
    // A longer reply body makes the request fail.
    std::size_t maxReplyBytes = 1 << 20;
    // In place of the network, for fuzzing and testing what reads replies:
    // no request goes out, and each is finished at the next poll as if the
    // server had answered its address with this body (status 200), or as
    // failed when this gives none. maxReplyBytes holds as for the network.
    std::function<std::optional<std::string>(const std::string& url)> answer;
    // The libcurl the client loads when it is made, unless answer is set (it
    // then needs none). Without it, or with one that lacks a function, the
    // client still works and every request fails, its error naming the
    // library and what was missing.
    std::string curlLibrary = "libcurl.so.4";
  };

  HttpClient();
  explicit HttpClient(const Options& options);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  std::shared_ptr<HttpRequest> Get(std::string url);
  void Poll();
  // Requests made and not yet finished.
  std::size_t PendingCount() const;

  // A value for an application/x-www-form-urlencoded query: letters,
  // digits and - . _ ~ ( ) * stay as they are, every other byte becomes
  // "%" and two lowercase hexadecimal digits (a space too: %20).
  static std::string EscapeForm(std::string_view value);

  using QueryParams = std::vector<std::pair<std::string, std::string>>;
  // name=value pairs in the given order, joined by "&", both sides escaped;
  // without a leading "?".
  static std::string BuildQuery(const QueryParams& params);

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace Platform::Net
