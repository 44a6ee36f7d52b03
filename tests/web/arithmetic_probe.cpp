// Random links typed into the calculator, with every stored float and the whole screen written
// out: built natively and for node, the two outputs must be equal. In wasm `long double` is
// binary128 in software, natively the x87's 80-bit format; rounding a formula's result to a float
// near a midpoint, or a figure near the picture's tenths, is where they could part.
//
//   arithmetic_probe COUNT SEED      one line per link: its entries, its floats' bits, a hash of
//                                    its last screen
//   arithmetic_probe --link N SEED   link N of that run in full, its screen included
//
// The links come from a generator of our own, so both builds draw the same ones: the standard
// library's distributions and its pow() differ between libraries, and the order in which a
// call's arguments are worked out between compilers, so each draw is a statement of its own.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/float_chars.h"
#include "console/program_end.h"
#include "console/scripted_keyboard.h"
#include "console/text_screen.h"
#include "console/text_value.h"
#include "flow/calculator.h"
#include "model/link_parameters.h"
#include "model/numeric_error.h"
#include "model/parameter_table.h"
#include "model/range_model.h"

namespace {

using namespace skaldor;

// splitmix64: the same numbers from any compiler and library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  // 0 to n - 1.
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  // [0, 1) with 53 bits.
  double unit() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }

 private:
  std::uint64_t state_;
};

std::string shortest(float value) {
  char text[32];
  const auto written = writeShortest(text, text + sizeof text, value);
  return {text, written.ptr};
}

std::string hex(float value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(floatBits(value)));
  return text;
}

// A decimal with `digits` significant digits: what a person types.
std::string decimal(double value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*g", digits, value);
  return text;
}

// A positive decimal as a person types it, 1 to `digits` significant digits, its leading digit
// at 10^lowest to 10^highest. Written from random digits, so that no library's pow() decides it.
std::string typedDecimal(Random& random, int lowest, int highest, int digits) {
  const int exponent = lowest + random.below(highest - lowest + 1);
  const int count = 1 + random.below(digits);
  std::string significant;
  significant.push_back(static_cast<char>('1' + random.below(9)));
  for (int d = 1; d < count; ++d) significant.push_back(static_cast<char>('0' + random.below(10)));
  if (exponent < 0)
    return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + significant;
  const auto whole = static_cast<std::size_t>(exponent) + 1;
  if (significant.size() <= whole)
    return significant + std::string(whole - significant.size(), '0');
  return significant.substr(0, whole) + "." + significant.substr(whole);
}

// A decimal from -`magnitude` to `magnitude`, in tenths to millionths.
std::string signedDecimal(Random& random, int magnitude) {
  const int places = 1 + random.below(6);
  long scale = 1;
  for (int p = 0; p < places; ++p) scale *= 10;
  const long units =
      static_cast<long>(random.next() % static_cast<std::uint64_t>(2 * magnitude * scale + 1)) -
      magnitude * scale;
  std::string text = std::to_string(units < 0 ? -units : units);
  if (text.size() <= static_cast<std::size_t>(places)) {
    text.insert(0, static_cast<std::size_t>(places) + 1 - text.size(), '0');
  }
  text.insert(text.size() - static_cast<std::size_t>(places), ".");
  return (units < 0 ? "-" : "") + text;
}

// The forms the numeric conversion reads besides plain decimals, for a whole number.
std::string spelled(Random& random, long whole) {
  char text[64];
  switch (random.below(6)) {
    case 0:
      std::snprintf(text, sizeof text, "&H%lX", whole);
      break;
    case 1:
      std::snprintf(text, sizeof text, "&O%lo", whole);
      break;
    case 2:
      std::snprintf(text, sizeof text, "%ld%%", whole);
      break;
    case 3:
      std::snprintf(text, sizeof text, "%ld!", whole);
      break;
    case 4:
      std::snprintf(text, sizeof text, "%ldE0", whole);
      break;
    default:
      std::snprintf(text, sizeof text, " %ld ", whole);
      break;
  }
  return text;
}

// A float whose gain for parameter `i` lies within a few floats of a tenths boundary of the
// picture (x.x5), found by bisection between `low` and `high` on the model's own gain.
float nearGainBoundary(Random& random, int i, float low, float high) {
  const float logTen = storedLogTen();
  const float gainLow = gainOf(i, low, logTen);
  const float gainHigh = gainOf(i, high, logTen);
  const double span = std::fabs(static_cast<double>(gainHigh) - gainLow);
  const double from = std::fmin(gainLow, gainHigh);
  const double boundary = std::floor((from + random.unit() * span) * 10) / 10 + 0.05;
  const bool rising = gainHigh > gainLow;
  for (int step = 0; step < 60 && std::nextafter(low, high) != high; ++step) {
    const float middle = static_cast<float>((static_cast<double>(low) + high) / 2);
    if (middle == low || middle == high) break;
    if ((gainOf(i, middle, logTen) < boundary) == rising) {
      low = middle;
    } else {
      high = middle;
    }
  }
  float value = random.below(2) == 0 ? low : high;
  for (int k = random.below(4); k > 0; --k)
    value = std::nextafter(value, random.below(2) ? 1e30f : 0.0f);
  return value;
}

// Parameters 1 to 8: an entry text of many kinds.
std::string numberEntry(Random& random, int i) {
  const bool logarithmic = i == 1 || i == 2 || i == 3 || i == 6;
  const int kind = random.below(10);
  if (kind < 3) {  // near a boundary of the shown gain
    if (logarithmic) {
      const float low = i == 1 ? 1e-3f : i == 2 ? 1e-3f : 1.0f;
      const float high = i == 1 ? 1e5f : i == 2 ? 1e3f : 2000.0f;
      return shortest(nearGainBoundary(random, i, low, high));
    }
    const double boundary = (random.below(400) - 200) / 10.0 + 0.05;
    float value = static_cast<float>(boundary);
    for (int k = random.below(3); k > 0; --k)
      value = std::nextafter(value, random.below(2) ? 1e9f : -1e9f);
    return random.below(2) == 0 ? shortest(value) : decimal(boundary, 6);
  }
  if (kind < 5) return spelled(random, 1 + random.below(300));
  if (kind == 5) {  // a weak link: a tiny power, a poor receiver, a low antenna
    if (i == 1) return typedDecimal(random, -4, -2, 3);
    if (i == 2) return typedDecimal(random, 1, 2, 3);
    if (logarithmic) return typedDecimal(random, -1, 0, 2);
    return "-" + typedDecimal(random, 0, 1, 3);
  }
  if (kind == 6) {  // exponents, D exponents, lower-case, signs
    const char* forms[] = {"1E3", "2.5e1", "1D2", "5E-1", "-3", "+4", ".5", "1.5D+1", "3e0"};
    return forms[random.below(9)];
  }
  if (kind == 7 && random.below(20) == 0) {  // no logarithm, or too large: the error report
    const char* faults[] = {"0", "-1", "1E39", "abc"};
    return faults[random.below(4)];
  }
  if (logarithmic) return typedDecimal(random, -2, 3, 7);
  return signedDecimal(random, 20);
}

std::string letterEntry(Random& random, int i) {
  const char* letters = i == 9 ? "CSRcsr" : "MAFmaf";
  if (random.below(30) == 0) return "X";  // no such answer
  return std::string(1, letters[random.below(6)]);
}

std::string frequencyEntry(Random& random) {
  const int kind = random.below(12);
  if (kind == 0) return spelled(random, 1 + random.below(900));
  if (kind == 1) return typedDecimal(random, -1, 3, 8);
  if (kind == 2 && random.below(10) == 0) return "0";
  return typedDecimal(random, 1, 2, 6);
}

struct Link {
  std::vector<std::string> entries;  // frequency, parameters 1 to 10, then any alteration
};

// Replaces parameter 4's entry (the first antenna gain, which is its own gain) with one that puts
// the range, or for a weak link the additional gain, within a few floats of a tenths boundary.
void nearRangeBoundary(Random& random, Link& link) {
  try {
    const float frequency = textValue(link.entries[0]);
    if (!(frequency > 0)) return;
    const float logTen = storedLogTen();
    LinkGains gain{};
    for (int i = 1; i <= 10; ++i) {
      const std::string& entry = link.entries[static_cast<std::size_t>(i)];
      if (isLetterParameter(i)) {
        std::string upper = entry;
        for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        gain[static_cast<std::size_t>(i)] = letterGain(i, upper).value_or(0.0f);
      } else {
        gain[static_cast<std::size_t>(i)] = gainOf(i, normaliseEntry(i, textValue(entry)), logTen);
      }
    }
    const auto figureAt = [&](float antennaGain, bool weak) {
      gain[4] = antennaGain;
      const RangeResult result = computeRange(frequency, systemGainOf(gain));
      return weak ? result.additionalGain : result.rangeMiles;
    };
    const bool weak = random.below(3) == 0;
    float low = -150.0f;
    float high = 150.0f;
    const double lowest = figureAt(low, weak);
    const double highest = figureAt(high, weak);
    double from = std::fmin(lowest, highest);
    double to = std::fmax(lowest, highest);
    if (!weak) from = std::fmax(from, 0.3);  // above the floor of 0.2 miles
    if (weak) to = std::fmin(to, 200.0);
    if (!(to > from)) return;
    const double boundary = std::floor((from + random.unit() * (to - from)) * 10) / 10 + 0.05;
    const bool rising = highest > lowest;
    for (int step = 0; step < 80; ++step) {
      const float middle = static_cast<float>((static_cast<double>(low) + high) / 2);
      if (middle == low || middle == high) break;
      if ((figureAt(middle, weak) < boundary) == rising) {
        low = middle;
      } else {
        high = middle;
      }
    }
    link.entries[4] = shortest(random.below(2) == 0 ? low : high);
  } catch (const NumericError&) {
    // A link the program cannot compute keeps its entries as they are.
  }
}

Link randomLink(Random& random) {
  Link link;
  link.entries.push_back(frequencyEntry(random));
  for (int i = 1; i <= 10; ++i) {
    link.entries.push_back(i <= 8 ? numberEntry(random, i) : letterEntry(random, i));
  }
  if (random.below(3) == 0) nearRangeBoundary(random, link);
  if (random.below(4) == 0) {  // one parameter altered at the prompt
    const int i = 1 + random.below(8);
    link.entries.push_back(std::to_string(i));
    link.entries.push_back(numberEntry(random, i));
  }
  return link;
}

// The entries typed, each ended by Enter, then the end of the input.
ScriptedKeyboard typedKeys(const Link& link) {
  ScriptedKeyboard keys;
  for (const std::string& entry : link.entries) keys.type(entry).type("\r");
  return keys;
}

std::uint64_t fnv1a(const std::string& text) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const unsigned char c : text) hash = (hash ^ c) * 0x100000001b3u;
  return hash;
}

// The link's run: its floats as bits, and its last screen.
std::string run(const Link& link, std::string& screenText) {
  TextScreen screen;
  ScriptedKeyboard keys = typedKeys(link);
  Calculator calculator(screen, keys);
  try {
    calculator.run();
  } catch (const ProgramEnd&) {
  }
  std::string line = hex(calculator.frequency());
  const ParameterTable& table = calculator.table();
  for (int i = 1; i <= 8; ++i)
    line += " " + hex(table.normalisedEntry[static_cast<std::size_t>(i)]);
  for (int i = 1; i <= 10; ++i) line += " " + hex(table.gain[static_cast<std::size_t>(i)]);
  const RangeResult& results = calculator.results();
  line += " " + hex(table.systemGain) + " " + hex(results.rangeFactor) + " " +
          hex(results.rangeMiles) + " " + hex(results.additionalGain);
  screenText = screen.screenText();
  return line;
}

std::string entriesOf(const Link& link) {
  std::string text;
  for (const std::string& entry : link.entries) text += (text.empty() ? "" : "|") + entry;
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--link") == 0) {
    const long wanted = std::strtol(argv[2], nullptr, 10);
    Random random(std::strtoull(argv[3], nullptr, 10));
    Link link;
    for (long n = 0; n <= wanted; ++n) link = randomLink(random);
    std::string screen;
    const std::string floats = run(link, screen);
    std::printf("%s\n%s\n%s", entriesOf(link).c_str(), floats.c_str(), screen.c_str());
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: arithmetic_probe COUNT SEED | --link N SEED\n");
    return 2;
  }
  const long count = std::strtol(argv[1], nullptr, 10);
  Random random(std::strtoull(argv[2], nullptr, 10));
  std::string out;
  for (long n = 0; n < count; ++n) {
    const Link link = randomLink(random);
    std::string screen;
    const std::string floats = run(link, screen);
    char hash[24];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv1a(screen)));
    out += std::to_string(n) + " " + entriesOf(link) + " " + floats + " " + hash + "\n";
    if (out.size() > (1 << 16)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
