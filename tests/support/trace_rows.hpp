#pragma once
// Rows of the run trace (brawl --trace), read back for end-to-end tests.

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace brawl::testing {

struct TraceRow {
  long frame = 0;
  double time = 0.0;
  std::map<std::string, double> v;  // every numeric column by name
  double operator[](const std::string& k) const { return v.at(k); }
};

/// The rows of one fighter, by its number, in frame order.
inline std::vector<TraceRow> FighterRows(const std::string& csv, int number) {
  std::istringstream in(csv);
  std::string line;
  std::getline(in, line);
  std::vector<std::string> header;
  std::istringstream h(line);
  for (std::string cell; std::getline(h, cell, ',');) header.push_back(cell);
  std::vector<TraceRow> rows;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    TraceRow row;
    std::string cell;
    for (size_t i = 0; std::getline(l, cell, ',') && i < header.size(); ++i)
      if (header[i] != "scene") row.v[header[i]] = cell.empty() ? 0.0 : std::stod(cell);
    if (static_cast<int>(row["number"]) != number) continue;
    row.frame = static_cast<long>(row["frame"]);
    row.time = row["time"];
    rows.push_back(row);
  }
  return rows;
}

}  // namespace brawl::testing
