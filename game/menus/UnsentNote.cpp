// The high-score screen's note of the scores still waiting to reach the world table.
#include "game/lang/Words.h"
#include "game/menus/TextBoxes.h"
#include "game/menus/TextFit.h"
#include "game/online/UnsentStore.h"
#include "game/Unit_pr.h"

namespace {

constexpr TARGB kUnsentColor = MakeARGB(190, 222, 230, 255);

}  // namespace

void TForm1::DrawUnsentCount() {
    if (!UnsentScores || UnsentScores->Count() == 0) return;
    const TSplitText note = SplitAtPlaceholder(Tr("Waiting to be sent: %s"));
    WriteInBox(textboxes::kUnsentCount, TCuttableText{note.Before, std::to_string(UnsentScores->Count()), note.After},
               kUnsentColor);
}
