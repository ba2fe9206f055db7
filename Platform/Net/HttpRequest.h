#pragma once

#include <string>

namespace Platform::Net {

// One GET request of an HttpClient. It finishes during one of the client's
// polls, never during the call that made it. A request that outlives its
// client is done and has failed.
class HttpRequest {
 public:
  explicit HttpRequest(std::string url) : _url(std::move(url)) {}

  const std::string& Url() const { return _url; }
  bool IsDone() const { return _done; }
  // The transfer completed and the server answered with a 2xx status. Any
  // other outcome (no connection, a time-out, an error or redirect status,
  // an oversized reply, cancelling) means there is no reply.
  bool Succeeded() const { return _succeeded; }
  // The reply body; empty unless the request succeeded.
  const std::string& Text() const { return _text; }
  // The HTTP status of the answer, or 0 when none arrived.
  long Status() const { return _status; }
  // Why the request failed, for diagnostics; empty when it succeeded.
  const std::string& Error() const { return _error; }

 private:
  friend class HttpClient;

  void Finish(bool succeeded, long status, std::string text, std::string error) {
    _done = true;
    _succeeded = succeeded;
    _status = status;
    _text = succeeded ? std::move(text) : std::string();
    _error = succeeded ? std::string() : std::move(error);
  }

  std::string _url;
  bool _done = false;
  bool _succeeded = false;
  long _status = 0;
  std::string _text;
  std::string _error;
};

}  // namespace Platform::Net
