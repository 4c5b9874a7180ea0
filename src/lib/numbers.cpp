#include "lib/numbers.h"

#include <cstdio>

std::string format_real(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  std::string text = buffer;
  if (text == "-0.000") text = "0.000";
  while (text.size() > 2 && text.back() == '0' && text[text.size() - 2] != '.') text.pop_back();
  return text;
}

std::string format_ratio(std::int64_t part, std::int64_t whole) {
  // Rounded in integers, so that a half is a half and not the nearest real.
  const std::int64_t thousandths = (2000 * part + whole) / (2 * whole);
  return format_real(static_cast<double>(thousandths) / 1000.0);
}
