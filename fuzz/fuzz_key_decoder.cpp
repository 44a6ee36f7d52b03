// Arbitrary bytes, cut into arbitrary reads with arbitrary pauses between them, must never crash
// or hang the key decoder, and must yield only keys a PC keyboard could give.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/key_decoder.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using skaldor::KeyDecoder;
  if (size == 0) return 0;
  // The first byte chooses the source and how the rest is cut into reads.
  const bool stream = (data[0] & 1) != 0;
  const std::size_t chunk = 1 + (data[0] >> 1) % 8;
  KeyDecoder decoder(stream ? KeyDecoder::Source::kStream : KeyDecoder::Source::kTerminal);

  std::size_t bytesFed = 0;
  std::size_t keys = 0;
  const auto drain = [&] {
    while (decoder.hasKey()) {
      const std::string key = decoder.takeKey();
      check(skaldor::isValidKey(key));
      check(key != "\x7f");             // DEL always becomes Backspace
      check(!(stream && key == "\n"));  // a stream's LF is always Enter
      ++keys;
    }
    check(keys <= bytesFed);  // every key takes at least one byte
  };

  for (std::size_t i = 1; i < size; i += chunk) {
    const std::size_t n = std::min(chunk, size - i);
    decoder.feed(std::string_view(reinterpret_cast<const char*>(data + i), n));
    bytesFed += n;
    drain();
    // A pause after the read, long or short, taken from the data itself.
    decoder.wait(std::chrono::milliseconds(data[i] % 64));
    if (const auto left = decoder.timeUntilDecided()) check(left->count() >= 0);
    drain();
  }
  decoder.endInput();
  drain();
  check(!decoder.timeUntilDecided());  // nothing may stay pending once the input has ended
  return 0;
}
