// Moves the selection to layer group 3 and draws it in colour 2.
//
// The host writes the selected entities into JWC_TEMP.TXT beside this
// program and starts it; the program answers in the same file with the
// commands that draw them again, each on its own layer but in layer group 3,
// lines, circles, points, dimensions and solids in colour 2, texts in text
// colour 2. Polylines stay polylines.
#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"
#include "util/Files.h"
#include "util/Text.h"

int main() {
  const String exchangeFile = DirectoryOf(platform::ExecutablePath()) + u"JWC_TEMP.TXT";

  TJGdata jg;
  jg.OpenTempFile(exchangeFile);
  // Reading used the writer's remembered attributes as its own state.
  jg.S_Init();

  const int32_t keep = -1;
  const int32_t layerGroup = 3, colour = 2, textColour = 2;
  jg.S_EntAllp(layerGroup, keep, colour, keep, keep, textColour, keep, keep);

  jg.SaveTempFile(exchangeFile);
  return 0;
}
