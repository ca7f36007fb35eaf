// Numbers to and from text, the same in every locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pelorus {

// The decimal integer at the start of `text`, after white space and a sign; 0 when there is none. It saturates.
int32_t ParseDecimal(std::string_view text);

// The decimal number at the start of `text`, after white space and a sign, with or without an exponent, correctly
// rounded; 0 when there is none ("nan" and "inf" are none). One that is too large for a double is infinite.
double ParseReal(std::string_view text);
// The same, but one that is too large reads as 0.
double ParseFiniteReal(std::string_view text);
// As ParseReal, but also "nan", "inf" and "infinity" in any case, as the C library reads them: "nan(n)" gives the low
// 51 bits of the number n, in C's notation, as its payload.
double ParseAnyReal(std::string_view text);

// As "%.<decimals>f"; a negative count means six.
std::string FormatFixed(double value, int decimals);

// The digits in `base` (2 to 36, capital letters), with zeros before them up to `width`. A minus sign is not counted.
std::string FormatInteger(int64_t value, int width = 0, int base = 10);

}  // namespace pelorus
