// The equipment page of the character window: the background by sex, the figure wearing dress, hair
// and helmet, and one of the two panels of values.
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainSelectImages.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/FStateCharOverlay.h"
#include "dialogs/state/StateWindow.h"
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
constexpr int32_t kFlashingHelmetPicture = 1685, kHelmetFlashFirst = 620;
constexpr uint32_t kLabelGold = 0xFFDEA500;

// A figure picture with its own offsets, at the origin plus those offsets.
void DrawFigure(engine::TEngEIImages* picture, int px, int py, int ox, int oy) {
    DrawPicture(picture, ox + px, oy + py);
}

}  // namespace

// Paints from back to front: background, dress, then hair or helmet, then the values.
// Actors.PlayerActor must be set, as it is dereferenced at once. Weapon and small items are not
// drawn here, since their slot buttons paint them.
void TStateWindow::PaintEquipmentPage(int L, int T) {
    TFrmDlg& f = form_;
    const TActor& player = *Actors.PlayerActor;
    const auto& equip = ItemTables.EquipSlots;
    DrawPicture(LibSlot::VGamePlan, player.Sex == 0 ? kMaleBackground : kFemaleBackground, L, T);
    // The common origin of the figure's pictures; each adds its own offsets. With L = 100, T = 50
    // and offsets (5, 10), a picture lands at (132, 133).
    const int ox = L + 27, oy = T + 73;
    int px = 0, py = 0;

    const TClientItem& dress = equip[kSlotDress];
    if (!dress.IsEmpty()) {
        // The fetch fills px and py for this picture, so it has to come before DrawFigure reads
        // them.
        engine::TEngEIImages* figure = SelectStateItemImageXY(dress.Std.Picture(), px, py);
        DrawFigure(figure, px, py, ox, oy);
        // The overlay is looked up by the item's name and starts from the plain origin, without
        // the dress picture's offsets.
        if (const std::optional<TItemOverlay> overlay = FindItemOverlay(dress.Std.Name()))
            DrawItemOverlayXY(*overlay, ox, oy);
    }
    const TClientItem& helmet = equip[kSlotHelmet];
    if (helmet.IsEmpty()) {
        // Hair is drawn only while the helmet slot is empty, and not at all when HairPicture has
        // no picture for this sex and hair code.
        if (const std::optional<charwin::HairPick> hair = charwin::HairPicture(player.Sex, player.HairCode)) {
            engine::TEngZvImages* library = ImageLibrary(hair->library);
            // The library may be null; the figure then stays without hair.
            if (library) {
                engine::TEngEIImages* figure = library->FetchImageXY(hair->index, px, py);
                DrawFigure(figure, px, py, ox, oy);
            }
        }
    } else {
        engine::TEngEIImages* figure = SelectStateItemImageXY(helmet.Std.Picture(), px, py);
        DrawFigure(figure, px, py, ox, oy);
        // The flash is placed from the helmet button's position, not from the figure's origin, and
        // is blended additively over the helmet just drawn. A frame value of 3 picks picture 623.
        if (helmet.Std.Picture() == kFlashingHelmetPicture)
            DrawPicture(LibSlot::Prguse, kHelmetFlashFirst + ItemAnim.ItemFlash8, L + f.DSWHelmet->Left - 6,
                        T + f.DSWHelmet->Top - 8, charwin::kAdd);
    }
    PaintFigurePanel(L, T);
}

namespace charwin {

// Turns the actor's values into label and text pairs without drawing them. The position in the
// array is the line on the panel, so a new row also needs the array size raised here and in the
// painter.
std::array<TextRow, 11> FigurePanelRows(const TActor& player) {
    const TActorAbility& a = player.Abil;
    const auto row = [](const char8_t* label, std::string value) { return TextRow{GbkText(label), std::move(value)}; };
    return {{
        row(u8"攻击", RangeText(a.DC[0], a.DC[1])),
        row(u8"魔法", RangeText(a.MC[0], a.MC[1])),
        row(u8"道术", RangeText(a.SC[0], a.SC[1])),
        row(u8"防御", RangeText(a.AC[0], a.AC[1])),
        row(u8"魔防", RangeText(a.MAC[0], a.MAC[1])),
        row(u8"体力", PairText(a.HP, a.MaxHP)),
        row(u8"魔法", PairText(a.MP, a.MaxMP)),
        row(u8"负重", PairText(a.WearWeight, a.MaxWearWeight)),
        row(u8"PK值", std::to_string(player.AbilityValueLow)),
        row(u8"游戏点", std::to_string(player.AbilityValueHigh)),
        // No message carries the reputation.
        row(u8"声望值", "0"),
    }};
}

}  // namespace charwin

void TStateWindow::PaintFigurePanel(int L, int T) {
    const TActorAbility& a = Actors.PlayerActor->Abil;
    const auto rowY = [T](int i) { return T + 30 + 20 * i; };
    // Only the lowest bit counts, so adding one to StatePanelFlip switches panels: even shows the
    // eleven rows, odd shows experience, weight and resistance.
    if ((StatePanelFlip & 1) == 0) {
        const std::array<charwin::TextRow, 11> rows = charwin::FigurePanelRows(*Actors.PlayerActor);
        for (int i = 0; i < int(rows.size()); ++i) {
            DrawText(L + 230, rowY(i), kLabelGold, rows[size_t(i)].label);
            DrawText(L + 267, rowY(i), charwin::kWhite, rows[size_t(i)].value);
        }
        return;
    }
    DrawText(L + 230, rowY(0), charwin::kSilver, GbkText(u8"经验值"));
    DrawText(L + 285, rowY(0), charwin::kSilver, charwin::ExperiencePercent(a.Exp, a.MaxExp));
    charwin::DrawWeightAndResistanceRows(a, charwin::SubValuesOf(Character), L + 230, L + 285, rowY(1), 20);
}

}  // namespace vq
