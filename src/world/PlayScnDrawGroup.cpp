// The group panel of the play frame: a row for each other member of the player's group, with the
// member's job icon, name and HP and MP bars; a member out of view is dimmed.
#include <array>
#include <string>
#include <vector>

#include "actors/Actor.h"
#include "core/HUtil32.h"
#include "engine/DrawEIImages.h"
#include "engine/Eng.h"
#include "engine/EngVorn3QIL.h"
#include "engine/GfxFont.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"
#include "world/MShareGroupGuild.h"
#include "world/MSharePlay.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

// Rows start here, or lower when the hero's own panel takes the top.
constexpr int32_t kPanelTop = 5, kPanelTopWithHero = 120;
constexpr int32_t kRowHeight = 38;
constexpr int32_t kIconX = 12, kIconY = 2;
constexpr int32_t kNameCentreX = 79, kNameY = -4;
constexpr int32_t kBarX = 50, kHpBarY = 10, kMpBarY = 17;
constexpr uint32_t kNameColor = 0xFF00FF00u;
constexpr uint8_t kDimAlpha = 180;
// Pictures of Vq\GamePlan.
constexpr int kFramePicture = 337, kHpBarPicture = 338, kMpBarPicture = 339, kDimPicture = 356;
// Job icons of jobs 0, 1 and 2: when the member's third line is "0", and otherwise. Other jobs show no
// icon.
struct JobIcons {
    int whenZero;
    int otherwise;
};
constexpr std::array<JobIcons, 3> kJobIcons{{{344, 340}, {343, 342}, {345, 341}}};

engine::TEngEIImages* PanelPicture(int index) {
    engine::TEngZvImages* library = ImageLibrary(LibSlot::GamePlan);
    return library ? library->ImageAt(index) : nullptr;
}

// A bar picture cut to value / maximum of its width; the whole picture without a maximum.
void DrawPanelBar(int index, int32_t y, int32_t value, int32_t maximum) {
    engine::TEngEIImages* bar = PanelPicture(index);
    if (!bar) return;
    const int32_t width = maximum > 0 ? BarFill(value, maximum, bar->Width) : bar->Width;
    ImageDraw->DrawImageRect(bar, kBarX, y, {0, 0, width, bar->Height}, engine::kModeBlend, 255);
}

}  // namespace

void TPlayScene::DrawGroupPanel() {
    const std::vector<std::string>& members = GroupGuild.GroupMembers;
    if (members.empty() || !World.GroupPanelOn() || !ImageDraw) return;
    const TActor& p = *Actors.PlayerActor;
    const int32_t top = Actors.CompanionActor ? kPanelTopWithHero : kPanelTop;
    int32_t row = 0;
    for (size_t k = 0; k + 1 < members.size(); k += 3) {
        const std::string& name = members[k];
        if (name == p.UserName) continue;
        const int32_t y = row * kRowHeight + top;
        const int32_t job = StrToIntSafe(members[k + 1], -1);
        // A list cut short leaves the last member without its third line: read as not "0".
        const bool zero = k + 2 < members.size() && members[k + 2] == "0";
        ImageDraw->DrawImage(PanelPicture(kFramePicture), 0, y, engine::kModeBlend, 255);
        if (job >= 0 && job < static_cast<int32_t>(kJobIcons.size())) {
            const JobIcons& icons = kJobIcons[size_t(job)];
            ImageDraw->DrawImage(PanelPicture(zero ? icons.whenZero : icons.otherwise), kIconX, y + kIconY,
                                 engine::kModeBlend, 255);
        }
        const std::u16string text = engine::WideFromGbk(name);
        ImageDraw->DrawFontText(text, kNameCentreX - ImageDraw->MeasureWidth(text) / 2, y + kNameY, false, 0, false,
                                kNameColor, false, 0);
        bool inView = false;
        for (const auto& c : ActorList) {
            if (c->UserName != name) continue;
            inView = true;
            DrawPanelBar(kHpBarPicture, y + kHpBarY, c->Abil.HP, c->Abil.MaxHP);
            DrawPanelBar(kMpBarPicture, y + kMpBarY, c->Abil.MP, c->Abil.MaxMP);
        }
        if (!inView) ImageDraw->DrawImage(PanelPicture(kDimPicture), 0, y, engine::kModeBlend, kDimAlpha);
        ++row;
    }
}

}  // namespace vq
