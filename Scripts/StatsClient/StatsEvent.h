#pragma once

#include <string>
#include <utility>
#include <vector>

namespace StatsClient {

// One usage event waiting to be sent: a name and its parameters, kept in
// the order in which they were added (the server reads them by position).
struct StatsEvent {
  using Parameters = std::vector<std::pair<std::string, std::string>>;

  std::string Name;
  Parameters Params;
};

}  // namespace StatsClient
