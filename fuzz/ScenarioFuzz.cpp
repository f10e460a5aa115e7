// The scenario script parser: every line split into words, every word read as a number.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scenario/ScenarioDriver.h"

// Feeds the input line by line through the splitter, then the number parsers; parse results are
// ignored, and only a crash or a broken offset rule counts as a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view script(reinterpret_cast<const char*>(data), size);
  while (!script.empty()) {
    const size_t end = script.find('\n');
    const std::string_view line = script.substr(0, end);
    // The last line may lack a newline: npos + 1 would wrap to 0, remove nothing and loop forever.
    script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
    std::string verb;
    std::string error;
    pf::ScenarioArgs args;
    if (!pf::SplitScenarioLine(line, verb, args, error)) continue;
    if (args.offsets.size() != args.words.size()) __builtin_trap();
    for (size_t i = 0; i < args.size(); ++i) {
      // An offset equal to the line's length is accepted; only one beyond it traps.
      if (args.offsets[i] > args.line.size()) __builtin_trap();
      (void)args.Rest(i);
      int64_t whole = 0;
      double real = 0;
      pf::ParseScenarioInt(args[i], whole);
      pf::ParseScenarioDouble(args[i], real);
    }
    (void)args.Rest(args.size());
  }
  return 0;
}
