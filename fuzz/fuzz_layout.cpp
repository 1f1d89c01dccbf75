// SPDX-License-Identifier: MIT
// A layout file read as the main menu reads one: the content JSON reader, then the scenery
// and figure records.
#include <string>

#include "FuzzInput.h"
#include "platform/content/ContentFields.h"
#include "platform/content/ContentFile.h"
#include "screens/SceneryLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace content = platform::content;
  const auto file = deckguard::fuzz::writeInput("layout.json", data, size);
  std::string error;
  const auto json = content::readJsonFile(file, error);
  if (!json) return 0;
  try {
    const content::Fields top(*json, file.string());
    top.onlyKnown({"comment", "scenery", "figures"});
    (void)deckguard::screens::readScenery(top, "scenery");
    (void)deckguard::screens::readFigures(top, "figures");
  } catch (const content::ContentError&) {
    // A refused file is the expected outcome of most inputs.
  }
  return 0;
}
