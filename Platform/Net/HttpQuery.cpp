/*
 * Builds the text of a URL query or form body: BuildQuery joins name=value pairs in the order
 * given and passes both halves through EscapeForm, so a separator inside a value cannot split a
 * pair.
 */
#include "Platform/Net/HttpClient.h"

// Shared by the libcurl client and the browser's (HttpClientWeb.cpp).
namespace Platform::Net {

std::string HttpClient::EscapeForm(std::string_view value) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string escaped;
  escaped.reserve(value.size());
  for (const char c : value) {
    // Unsigned, since a negative char shifted right would index before Hex; byte 0xC3 becomes %c3.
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
    // Even an empty pair leaves "=", so only the first goes without '&'.
    if (!query.empty()) query.push_back('&');
    query += EscapeForm(name);
    query.push_back('=');
    query += EscapeForm(value);
  }
  return query;
}

}  // namespace Platform::Net
