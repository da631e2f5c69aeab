// Numbers as the programs show them in progress labels: rounded to two decimals, written without
// trailing zeros.
#pragma once

#include <string>

namespace melvisk {

// Rounds to two decimals, halves away from zero (a tiny bias absorbs binary representation error).
double round2(double value);
// At most 13 significant digits, without trailing zeros or a trailing point (2.00 -> "2", 1.50 -> "1.5").
std::string formatNumber(double value);

}  // namespace melvisk
