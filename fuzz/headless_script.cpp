// A headless input script: a bad line is refused with a message, nothing else.
#include "FuzzInput.h"
#include "Platform/Headless/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    Platform::Headless::Script::Parse(AsText(data, size), "fuzz.txt", Platform::PixelSize{1080, 2340});
  } catch (const Platform::Headless::Script::Error&) {}
  return 0;
}
