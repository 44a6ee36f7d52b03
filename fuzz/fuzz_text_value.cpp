// Feeds arbitrary bytes to the numeric text conversion. Every text must give a finite float or
// one of the conversion's two numeric errors; anything else escaping is a fault.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/program_end.h"
#include "console/text_value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    float value = skaldor::textValue(text);
    if (!std::isfinite(value)) __builtin_trap();
  } catch (const skaldor::NumericError& error) {
    if (error.fault != skaldor::NumericFault::kOverflow &&
        error.fault != skaldor::NumericFault::kTypeMismatch) {
      __builtin_trap();
    }
  } catch (...) {
    __builtin_trap();
  }
  return 0;
}
