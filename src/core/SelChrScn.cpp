/*
 * Runs the character selection screen: two slots whose figures are statues or alive, the creation
 * of a character, and the start, create and erase requests. The flags of a slot form a small state
 * machine: Frozen is the statue, Unfreezing the coming alive, Freezing the way back, and none of
 * them the standing figure. Input methods set flags and ticks, and DrawScene both advances and
 * draws the animations, so they move only while it is called. CreatingSlot ties ChooseJob,
 * ChooseSex, ConfirmCreate and CancelCreate to the slot NewCharacter picked, so NewCharacter comes
 * first.
 */
#include "core/SelChrScn.h"

#include <algorithm>
#include <iterator>
#include <random>

#include "core/ClMain.h"
#include "core/ClMainSelChr.h"
#include "core/EdCharNameWin.h"
#include "core/HUtil32.h"
#include "dialogs/FState.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "engine/GfxFont.h"
#include "engine/SoundUtil.h"
#include "platform/app/Application.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"

namespace vq {

namespace {

constexpr int kBackgroundPicture = 65;
constexpr int kLightPicture = 4;
constexpr int kAnimLastFrame = 12;      // come-alive and turn-to-statue run frames 0..12
constexpr int kStandingLastFrame = 15;  // the standing figure loops frames 0..15
// Each step takes more than 25 ms, so a restarted preview stays hidden for at least 30 * 26 = 780
// ms.
constexpr int32_t kRevealSteps = 30;
constexpr uint32_t kAnimStepMs = 50;
constexpr uint32_t kStandingStepMs = 300;
constexpr uint32_t kRevealStepMs = 25;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr int kSelectSound = 101;
constexpr int kMinHair = 1;
constexpr int kMaxHair = 5;

struct Point {
    int x;
    int y;
};

// Where a figure stands on the left slot, by job and sex: the statue and animations, and the
// standing figure. The right slot is 340 pixels further right and 2 lower.
constexpr Point kBodyAt[4][2] = {{{71, 52}, {65, 55}}, {{77, 46}, {171, 97}}, {{85, 63}, {164, 103}}, {{180, 80}, {164, 103}}};
constexpr Point kStandingAt[4][2] = {{{71, 52}, {65, 55}}, {{77, 46}, {141, 83}}, {{85, 63}, {141, 83}}, {{180, 80}, {164, 103}}};
constexpr Point kRightSlotShift{340, 2};
// The right entry is the left one moved by kRightSlotShift (90 + 340, 58 + 2), so the three values
// have to change together.
constexpr Point kLightAt[TSelectChrScene::kSlotCount] = {{90, 58}, {430, 60}};
constexpr int kTextY[3] = {476, 511, 546};
constexpr int kLeftTextX = 133;
constexpr int kRightTextEndX = 679;

// The pictures of a slot's figure.
struct Figure {
    engine::TEngZvImages* library;
    int statue;    // the statue; the animations run from it
    int standing;  // the first frame of the standing figure
    Point body;
    Point stand;
};

Figure FigureOf(const TCharacterSlot& slot, int index, const SelectChrLibraries& libraries) {
    // Codes outside the tables show as the last job and as female.
    const int job = std::min<int>(slot.Job, TSelectChrScene::kMaxJob);
    const int sex = slot.Sex != 0 ? 1 : 0;
    Figure figure{};
    if (job < 3) {
        figure.library = libraries.chrSel;
        // Job 1 with sex 1 gives statue 60 + 40 + 120 = 220, animated over 220..232, and standing
        // 40 + 40 + 120 = 200, looped over 200..215.
        figure.statue = 60 + 40 * job + 120 * sex;
        figure.standing = 40 + 40 * job + 120 * sex;
    } else {
        figure.library = libraries.gamePlan;
        figure.statue = 80 + 16 * sex;
        figure.standing = sex == 0 ? 130 : 50;
    }
    const Point shift = index == 1 ? kRightSlotShift : Point{0, 0};
    figure.body = {kBodyAt[job][sex].x + shift.x, kBodyAt[job][sex].y + shift.y};
    figure.stand = {kStandingAt[job][sex].x + shift.x, kStandingAt[job][sex].y + shift.y};
    return figure;
}

void DrawPicture(engine::TEngZvImages* library, int index, Point at, int32_t blendMode) {
    // A missing library or picture just draws nothing; the slot's animation still advances,
    // because the caller steps it separately.
    if (!ImageDraw || !library) return;
    if (engine::TEngEIImages* picture = library->ImageAt(index)) ImageDraw->DrawImage(picture, at.x, at.y, blendMode, 255);
}

// Uses ImageDraw unchecked; DrawSlotTexts has already returned when there is none.
void DrawWhiteText(const std::string& gbk, int x, int y) {
    ImageDraw->DrawFontText(engine::WideFromGbk(gbk), x, y, false, 0, false, kWhite, false, 0);
}

// Advances a frame counter when more than intervalMs have passed since its tick.
bool StepDue(uint32_t& tick, uint32_t now, uint32_t intervalMs) {
    // The comparison is strict: at an interval of 50, a gap of 50 ms is not due and 51 is. The
    // tick moves to now rather than by one interval, so a long pause advances a single frame
    // instead of racing to catch up. The unsigned difference stays right when the clock wraps.
    if (now - tick <= intervalMs) return false;
    tick = now;
    return true;
}

int RandomHair() {
    // Seeded once, on the first call; both bounds are inclusive, so the result is 1..5.
    static std::mt19937 random{std::random_device{}()};
    return std::uniform_int_distribution<int>(kMinHair, kMaxHair)(random);
}

void ShowBox(const std::string& gbkText, int buttons) {
    if (FrmDlg) FrmDlg->MessageBox().Show(gbkText, buttons);
}

void HideNameInput() {
    if (Form2) Form2->Hide();
}

}  // namespace

SelectChrLibraries SelectChrSceneLibraries() {
    return {ImageLibrary(LibSlot::VGamePlan), ImageLibrary(LibSlot::ChrSel), ImageLibrary(LibSlot::GamePlan)};
}

std::string SelectScreenJobName(int job) {
    // Jobs 0 to 2; every other job is the fourth.
    static constexpr const char8_t* kJobNames[] = {u8"武士", u8"法师", u8"道士"};
    return GbkText(job >= 0 && job < static_cast<int>(std::size(kJobNames)) ? kJobNames[job] : u8"刺客");
}

TSelectChrScene::TSelectChrScene() : TScene(kSceneSelectChr), Libraries(SelectChrSceneLibraries()) {
    ResetSlots();
    MusicTimer.SetOnTimer([this] { MusicTimerTimer(); });
}

// Leaves both slots empty, unselected and frozen, whereas ClearSlots leaves the left one selected
// and awake for the list about to be filled in.
void TSelectChrScene::ResetSlots() {
    for (TCharacterSlot& slot : Slots) {
        slot = TCharacterSlot{};
        slot.Frozen = true;
    }
}

void TSelectChrScene::EnterScene() {
    if (FrmDlg) FrmDlg->DSelectChr->SetVisible(true);
    // The music is started by the timer's first tick instead of inside this call; MusicTimerTimer
    // switches the timer off again, so it starts once per entry.
    MusicTimer.SetInterval(1);
    MusicTimer.SetEnabled(true);
}

void TSelectChrScene::LeaveScene() {
    engine::StopAllSounds();
    if (FrmDlg) FrmDlg->DSelectChr->SetVisible(false);
    // A tick still due would otherwise start the music after the scene has been left.
    MusicTimer.SetEnabled(false);
}

void TSelectChrScene::MusicTimerTimer() {
    MusicTimer.SetEnabled(false);
    engine::PlayBGM("wav\\sellect-loop2.wav");
}

// Has to run before a new character list is added, since AddCharacter only fills free slots. The
// left slot is selected while still empty, so the first character added appears chosen and alive.
void TSelectChrScene::ClearSlots() {
    for (TCharacterSlot& slot : Slots) slot = TCharacterSlot{};
    ShowChosenSlot(0);
}

void TSelectChrScene::ShowChosenSlot(int slot) {
    for (int i = 0; i < kSlotCount; ++i) {
        Slots[size_t(i)].Selected = i == slot;
        Slots[size_t(i)].Frozen = i != slot;
    }
}

// Fills the first free slot and leaves its Selected and Frozen flags as they were; with both slots
// used, the character is silently dropped.
void TSelectChrScene::AddCharacter(const std::string& name, uint8_t job, uint8_t hair, uint16_t level, uint8_t sex) {
    auto free = std::find_if(Slots.begin(), Slots.end(), [](const TCharacterSlot& slot) { return !slot.Used; });
    if (free == Slots.end()) return;
    free->Name = text::GbkSafeCut(name, kMaxNameBytes);
    free->Job = job;
    free->Hair = hair;
    free->Level = level;
    free->Sex = sex;
    free->Used = true;
}

void TSelectChrScene::SelectSlot(int slot) {
    if (slot < 0 || slot >= kSlotCount) return;
    TCharacterSlot& chosen = Slots[size_t(slot)];
    // Choosing the selected slot again must not restart its animation.
    if (!chosen.Used || chosen.Selected) return;
    const uint32_t now = sys::TickMs();
    chosen.Selected = true;
    chosen.Unfreezing = true;
    // A zero RevealDelay lets the standing figure appear as soon as the coming-alive frames end.
    // Frozen stays set until then; StepAndDrawSlot clears it.
    chosen.AnimFrame = chosen.RevealDelay = chosen.EffectFrame = 0;
    chosen.FrameTick = chosen.RevealTick = chosen.EffectTick = now;
    // Only the selection is taken away here; StepAndDrawSlot notices an awake, unselected slot and
    // turns it back to stone. The index 1 - slot relies on there being exactly two slots.
    Slots[size_t(1 - slot)].Selected = false;
    engine::PlaySound(kSelectSound);
}

// Returns -1 when no used slot is selected; the right slot wins should both be.
int TSelectChrScene::ChosenSlot() const {
    if (Slots[1].Used && Slots[1].Selected) return 1;
    if (Slots[0].Used && Slots[0].Selected) return 0;
    return -1;
}

void TSelectChrScene::StartGame() {
    HideNameInput();
    const int slot = ChosenSlot();
    if (slot < 0) {
        ShowBox(GbkText(u8"当前没有可选择的角色。\\<创建角色>按钮可以打开创建角色对话框以便创建新的角色。"), mbOK);
        return;
    }
    const std::string& name = Slots[size_t(slot)].Name;
    if (!frmMain) return;
    frmMain->SelChrArea().SendStartChr(name);
    const app::Application* application = app::Application::Current();
    frmMain->Window().SetCaption((application ? application->Title() : std::string()) + "-" + name);
}

void TSelectChrScene::NewCharacter() {
    if (Slots[0].Used && Slots[1].Used) {
        ShowBox(GbkText(u8"你最多可以为每个单独的帐户创建两个角色。\\你可以先删除已有的角色再创建新的角色。"), mbOK);
        return;
    }
    // At least one slot is free here, and the left one is preferred.
    const int slot = Slots[0].Used ? 1 : 0;
    CreatingSlot = slot;
    if (FrmDlg) {
        // The window covers the side opposite the new figure: creating on the right puts it at 90,
        // creating on the left at 425, so the preview stays visible.
        FrmDlg->DCreateChr->Left = slot == 1 ? 90 : 425;
        FrmDlg->DCreateChr->Top = 58;
        FrmDlg->DCreateChr->SetVisible(true);
    }
    TCharacterSlot& created = Slots[size_t(slot)];
    // Marking the slot used is what makes DrawScene show the preview, and Frozen off makes it a
    // standing figure instead of a statue.
    created.Used = true;
    created.Frozen = false;
    if (Form2) Form2->Show();
    RestartPreview(slot);
    // CancelCreate and ConfirmCreate only clear Used, so the values of an earlier attempt may
    // still be here.
    created.Name.clear();
    created.Job = created.Hair = created.Sex = 0;
    created.Level = 0;
}

// Selects the slot and hides its figure for kRevealSteps steps, so a changed job or sex appears
// after a short gap. The other slot loses its selection and, if awake, turns to stone during the
// next draws.
void TSelectChrScene::RestartPreview(int slot) {
    const uint32_t now = sys::TickMs();
    TCharacterSlot& shown = Slots[size_t(slot)];
    shown.Selected = true;
    shown.RevealDelay = kRevealSteps;
    shown.FrameTick = shown.RevealTick = now;
    Slots[size_t(1 - slot)].Selected = false;
}

void TSelectChrScene::ChooseJob(int job) {
    // The bound keeps the stored job within FigureOf's position tables.
    if (job < 0 || job > kMaxJob) return;
    TCharacterSlot& created = Slots[size_t(CreatingSlot)];
    // Picking the current job again would only make the figure vanish for the reveal time.
    if (created.Job == job) return;
    created.Job = static_cast<uint8_t>(job);
    RestartPreview(CreatingSlot);
}

void TSelectChrScene::ChooseSex(int sex) {
    if (sex < 0 || sex > kMaxSex) return;
    TCharacterSlot& created = Slots[size_t(CreatingSlot)];
    if (created.Sex == sex) return;
    created.Sex = static_cast<uint8_t>(sex);
    RestartPreview(CreatingSlot);
}

// Closes the create-character window; the left slot is chosen again when the right one was created.
void TSelectChrScene::CancelCreate() {
    Slots[size_t(CreatingSlot)].Used = false;
    if (FrmDlg) FrmDlg->DCreateChr->SetVisible(false);
    HideNameInput();
    if (CreatingSlot == 1) {
        Slots[0].Selected = true;
        // Waking the left slot directly skips the coming-alive animation that SelectSlot would
        // play.
        Slots[0].Frozen = false;
    }
}

void TSelectChrScene::ConfirmCreate() {
    const std::string name = Form2 ? Trim(Form2->Edit1.Text()) : std::string();
    if (!RequestFieldAccepted(name)) {
        ShowBox(GbkText(u8"角色名称中不能含有字符“/”，请重新输入。"), mbOK);
        // The create window and the slot are left as they are, so the name can be corrected.
        if (Form2) Form2->Edit1.SetFocus();
        return;
    }
    if (!name.empty()) {
        // Copies the chosen job and sex, then frees the slot before the request is sent. The
        // preview is thus never mistaken for an existing character; a slot fills again only
        // through AddCharacter or another NewCharacter.
        const TCharacterSlot created = Slots[size_t(CreatingSlot)];
        Slots[size_t(CreatingSlot)].Used = false;
        if (FrmDlg) FrmDlg->DCreateChr->SetVisible(false);
        if (CreatingSlot == 1) {
            Slots[0].Selected = true;
            Slots[0].Frozen = false;
        }
        // The hair is drawn at random here; the slot's own Hair stays 0 during creation and is not
        // sent.
        if (frmMain) frmMain->SelChrArea().SendCreateChr(frmMain->Account, name, RandomHair(), created.Job, created.Sex);
    }
    HideNameInput();
}

void TSelectChrScene::EraseCharacter() {
    const int slot = Slots[1].Used && Slots[1].Selected ? 1 : 0;
    const TCharacterSlot& erased = Slots[size_t(slot)];
    // The empty-name test also excludes a character still being created, because its name is typed
    // in Form2 and never stored in the slot.
    if (!erased.Used || erased.Frozen || erased.Name.empty()) return;
    const std::string text = GbkText(u8"“") + erased.Name +
                             GbkText(u8"” 删除的角色是不能被恢复的,\\一段时间内您将不能使用相同的角色名称.\\你真的确定要删除吗？");
    // Copied before the question is asked: erased refers into Slots, which may change while the
    // box waits for its answer.
    const std::string name = erased.Name;
    if (FrmDlg && FrmDlg->MessageBox().Show(text, mbYes | mbNo) == mrYes && frmMain)
        frmMain->SelChrArea().SendEraseChr(name);
}

void TSelectChrScene::DrawScene() {
    if (ImageDraw && Libraries.skin) {
        if (engine::TEngEIImages* background = Libraries.skin->ImageAt(kBackgroundPicture)) {
            ImageDraw->DrawImage(background, (Screen.ScreenWidth - background->Width) / 2,
                                 (Screen.ScreenHeight - background->Height) / 2, 2, 255);
        }
    }
    // One time value serves both slots, so their steps are judged against the same moment.
    const uint32_t now = sys::TickMs();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (Slots[size_t(slot)].Used) StepAndDrawSlot(slot, now);
    }
}

void TSelectChrScene::StepAndDrawSlot(int index, uint32_t now) {
    TCharacterSlot& slot = Slots[size_t(index)];
    const Figure figure = FigureOf(slot, index, Libraries);
    // Draws first and steps afterwards, so frame 0 is shown too. The 13 frames take at least 13 *
    // 51 = 663 ms.
    if (slot.Unfreezing) {
        DrawPicture(figure.library, figure.statue + slot.AnimFrame, figure.body, 2);
        DrawPicture(Libraries.chrSel, kLightPicture + slot.EffectFrame, kLightAt[index], 100);
        if (StepDue(slot.FrameTick, now, kAnimStepMs)) ++slot.AnimFrame;
        // SelectSlot resets this counter together with AnimFrame and both use the same interval,
        // so they run in step and the light shows pictures 4..16.
        if (StepDue(slot.EffectTick, now, kAnimStepMs)) ++slot.EffectFrame;
        if (slot.AnimFrame > kAnimLastFrame) {
            slot.Unfreezing = false;
            slot.Frozen = false;
            // The standing loop uses the same counter and has to begin at 0. With Unfreezing off,
            // the last block of this same call already handles the slot as standing.
            slot.AnimFrame = 0;
        }
    } else if (!slot.Selected && !slot.Frozen && !slot.Freezing) {
        // An awake slot that lost its selection starts turning to stone, and the next block draws
        // its first frame in this same call.
        slot.Freezing = true;
        slot.AnimFrame = 0;
        slot.FrameTick = now;
    }
    if (slot.Freezing) {
        // The coming-alive frames run backwards, from statue + 12 down to the statue itself, so
        // the change to the still statue shows no jump.
        DrawPicture(figure.library, figure.statue + kAnimLastFrame - slot.AnimFrame, figure.body, 2);
        if (StepDue(slot.FrameTick, now, kAnimStepMs)) ++slot.AnimFrame;
        if (slot.AnimFrame > kAnimLastFrame) {
            slot.Freezing = false;
            slot.Frozen = true;
            slot.AnimFrame = 0;
        }
    }
    if (!slot.Unfreezing && !slot.Freezing) {
        if (!slot.Frozen) {
            // While RevealDelay is above 0 nothing is drawn, which gives the gap RestartPreview
            // asks for.
            if (slot.RevealDelay <= 0) DrawPicture(figure.library, figure.standing + slot.AnimFrame, figure.stand, 2);
        } else {
            DrawPicture(figure.library, figure.statue, figure.body, 2);
        }
        if (slot.Selected) {
            // The counter grows only when a step is due; after 15 it becomes 16 and returns to 0.
            if (StepDue(slot.FrameTick, now, kStandingStepMs) && ++slot.AnimFrame > kStandingLastFrame) slot.AnimFrame = 0;
            if (StepDue(slot.RevealTick, now, kRevealStepMs) && slot.RevealDelay > 0) --slot.RevealDelay;
        }
    }
    DrawSlotTexts(index);
}

void TSelectChrScene::DrawSlotTexts(int index) {
    if (!ImageDraw) return;
    const TCharacterSlot& slot = Slots[size_t(index)];
    // A slot being created has no name yet, so its level and job are left out as well.
    if (!slot.Name.empty()) {
        const std::string texts[3] = {slot.Name, std::to_string(slot.Level), SelectScreenJobName(slot.Job)};
        for (int i = 0; i < 3; ++i) {
            // The left column starts at a fixed x while the right one ends at one: a text 60
            // pixels wide starts at 679 - 60 = 619.
            const int x = index == 0 ? kLeftTextX : kRightTextEndX - ImageDraw->MeasureWidth(engine::WideFromGbk(texts[i]));
            DrawWhiteText(texts[i], x, kTextY[i]);
        }
    }
    const std::string& server = LoginStage.ServerName;
    // Centred on x 405: a name 100 pixels wide starts at 400 - 50 + 5 = 355. It is drawn along
    // with a used slot, so it does not appear while both are empty.
    DrawAnsiText(400 - ImageDraw->MeasureWidth(engine::WideFromGbk(server)) / 2 + 5, 10, kWhite, 0, server, 0, false);
}

}  // namespace vq
