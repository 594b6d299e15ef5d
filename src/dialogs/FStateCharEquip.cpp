// The equipment page of the character window: the background by sex, the figure wearing dress, hair
// and helmet, and one of the two panels of values.
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/FStateCharOverlay.h"
#include "engine/EngVorn3QIL.h"
#include "platform/text/Gbk.h"
#include "world/Directions.h"
#include "world/MShare.h"
#include "world/MShareCharacter.h"
#include "world/MShareItems.h"

namespace vq {
namespace {

using charwin::DrawPicture;
using charwin::DrawText;

constexpr int32_t kMaleBackground = 272, kFemaleBackground = 273;
// The helmet picture that gets an extra flashing effect, and the first frame of that effect in
// Prguse.
constexpr int32_t kFlashingHelmetPicture = 1685, kHelmetFlashFirst = 620;
constexpr uint32_t kLabelGold = 0xFFDEA500;

// A figure picture with its own offsets, at the origin plus those offsets.
void DrawFigure(engine::TEngEIImages* picture, int px, int py, int ox, int oy) {
    DrawPicture(picture, ox + px, oy + py);
}

}  // namespace

// Paints from back to front: background, dress, dress overlay, then hair or helmet, and the value
// panel last. Changing the order would let the dress cover the head. PlayerActor is dereferenced
// without a test, so a player actor must exist when this is called.
void TFrmDlg::PaintEquipmentPage(int L, int T) {
    const TActor& player = *Actors.PlayerActor;
    const auto& equip = ItemTables.EquipSlots;
    DrawPicture(LibSlot::VGamePlan, player.Sex == 0 ? kMaleBackground : kFemaleBackground, L, T);
    // Shared origin of the figure: dress, hair and helmet each add their own offsets to it, which
    // is what makes the separate pictures line up.
    const int ox = L + 27, oy = T + 73;
    int px = 0, py = 0;

    const TClientItem& dress = equip[kSlotDress];
    if (!dress.IsEmpty()) {
        // The fetch fills px and py, so it has to be a statement of its own before DrawFigure,
        // which takes them by value. The same pair is reused for the head below.
        engine::TEngEIImages* figure = TfrmMain::SelectStateItemImageXY(dress.Std.Picture(), px, py);
        DrawFigure(figure, px, py, ox, oy);
        if (const std::optional<TItemOverlay> overlay = FindItemOverlay(dress.Std.Name()))
            DrawItemOverlayXY(*overlay, ox, oy);
    }
    const TClientItem& helmet = equip[kSlotHelmet];
    // Hair shows only with an empty helmet slot, as a helmet picture takes its place.
    if (helmet.IsEmpty()) {
        if (const std::optional<charwin::HairPick> hair = charwin::HairPicture(player.Sex, player.HairCode)) {
            engine::TEngZvImages* library = ImageLibrary(hair->library);
            if (library) {
                engine::TEngEIImages* figure = library->FetchImageXY(hair->index, px, py);
                DrawFigure(figure, px, py, ox, oy);
            }
        }
    } else {
        engine::TEngEIImages* figure = TfrmMain::SelectStateItemImageXY(helmet.Std.Picture(), px, py);
        DrawFigure(figure, px, py, ox, oy);
        // This effect is placed from the helmet slot's control, not from the figure's origin, so
        // it moves along if that control is moved. ItemFlash8 selects the frame.
        if (helmet.Std.Picture() == kFlashingHelmetPicture)
            DrawPicture(LibSlot::Prguse, kHelmetFlashFirst + ItemAnim.ItemFlash8, L + DSWHelmet->Left - 6,
                        T + DSWHelmet->Top - 8, charwin::kAdd);
    }
    PaintFigurePanel(L, T);
}

void TFrmDlg::PaintFigurePanel(int L, int T) {
    const TActorAbility& a = Actors.PlayerActor->Abil;
    const TCharacterState& c = Character;
    const auto rowY = [T](int i) { return T + 30 + 20 * i; };
    // Only the lowest bit counts, so the flip value can simply keep increasing: even shows this
    // panel, odd the experience and weight panel.
    if ((StatePanelFlip & 1) == 0) {
        // The label "魔法" appears twice on purpose of content: first for the MC range, later for
        // the MP pair.
        const std::array<std::pair<const char8_t*, std::string>, 11> rows{{
            {u8"攻击", charwin::RangeText(a.DC[0], a.DC[1])},
            {u8"魔法", charwin::RangeText(a.MC[0], a.MC[1])},
            {u8"道术", charwin::RangeText(a.SC[0], a.SC[1])},
            {u8"防御", charwin::RangeText(a.AC[0], a.AC[1])},
            {u8"魔防", charwin::RangeText(a.MAC[0], a.MAC[1])},
            {u8"体力", charwin::PairText(a.HP, a.MaxHP)},
            {u8"魔法", charwin::PairText(a.MP, a.MaxMP)},
            {u8"负重", charwin::PairText(a.WearWeight, a.MaxWearWeight)},
            {u8"PK值", std::to_string(c.PkValue)},
            {u8"游戏点", std::to_string(c.GamePoints)},
            {u8"声望值", std::to_string(c.Reputation)},
        }};
        for (int i = 0; i < int(rows.size()); ++i) {
            DrawText(L + 230, rowY(i), kLabelGold, GbkText(rows[size_t(i)].first));
            DrawText(L + 267, rowY(i), charwin::kWhite, rows[size_t(i)].second);
        }
        return;
    }
    DrawText(L + 230, rowY(0), charwin::kSilver, GbkText(u8"经验值"));
    DrawText(L + 285, rowY(0), charwin::kSilver, charwin::ExperiencePercent(a.Exp, a.MaxExp));
    // Starts one row down, below the experience line, and keeps the 20-pixel step, so both panels
    // end up with eleven rows from T + 30 to T + 230.
    charwin::DrawWeightAndResistanceRows(a, charwin::SubValuesOf(Character), L + 230, L + 285, rowY(1), 20);
}

}  // namespace vq
