#pragma once

#include <curl/curl.h>

#include <string>

namespace Platform::Net {

// The functions of libcurl that HttpClient calls, found in the library once
// it is first needed rather than by the loader at start-up: libcurl brings
// some thirty libraries of its own (TLS, Kerberos, LDAP, SSH...) that a run
// sending nothing should not have to map.
struct Curl {
  // The library of that name, opened, initialised and its functions found
  // on the first call, from any thread; later calls return the same table.
  // When anything is missing, error says what and every function is null.
  static const Curl& Load(const std::string& library);

  bool IsLoaded() const { return error.empty(); }

  std::string error;
  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_setopt) easySetopt = nullptr;
  decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&curl_easy_strerror) easyStrerror = nullptr;
  decltype(&curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&curl_multi_init) multiInit = nullptr;
  decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
  decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
  decltype(&curl_multi_perform) multiPerform = nullptr;
  decltype(&curl_multi_info_read) multiInfoRead = nullptr;
  decltype(&curl_multi_cleanup) multiCleanup = nullptr;
};

}  // namespace Platform::Net
