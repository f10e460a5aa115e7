// Time-stamp texts as the preference store holds them: decoding, local time and its text, and the
// round trip of every text that decodes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/TimeStamp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pf::timestamp;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<UtcTicks> ticks = DecodeText(text);
  if (!ticks) return 0;
  if (*ticks < 0 || *ticks > kMaxTicks) __builtin_trap();
  if (DecodeText(EncodeText(*ticks)) != ticks) __builtin_trap();
  const std::optional<LocalDateTime> local = ReadLocal(text);
  if (!local) __builtin_trap();
  (void)GeneralDateTimeText(*local);
  (void)ToUnixSeconds(*ticks);
  return 0;
}
