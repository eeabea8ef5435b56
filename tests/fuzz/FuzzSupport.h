#pragma once

// What every harness shares: a scratch folder for the process, a silent log,
// and an assert handler that counts instead of aborting.
// Invariants: nothing a harness writes lands outside scratchFolder(); the
// folder is removed when the process exits normally.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// A fresh folder under the system's temporary folder, made on first use;
// ends with '/'.
const std::string& scratchFolder();

// Sends the engine's log nowhere: a harness runs millions of inputs.
void silenceLog();

// Broken preconditions are reported and the run goes on, for harnesses that
// feed a function input its callers would have refused: only a real crash
// (a sanitizer report, a signal) stops the fuzzer then.
void tolerateAssertions();

inline std::string textOf(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
