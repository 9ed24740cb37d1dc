#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An application version as the records store it: two to four dot-separated
// non-negative numbers (major, minor, build, revision). Versions compare part
// by part from the left, and a missing part is lower than any present one,
// so "0.42" < "0.42.0" < "0.42.1".
class Version {
 public:
  // Throws std::invalid_argument naming the text when it is not a version.
  static Version Parse(std::string_view text);

  const std::vector<int64_t>& parts() const { return parts_; }
  std::string ToString() const;

  std::strong_ordering operator<=>(const Version& other) const;
  bool operator==(const Version& other) const { return parts_ == other.parts_; }

 private:
  std::vector<int64_t> parts_;
};
